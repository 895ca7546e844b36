#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own, on another processor core, begun
// before the application object is made: the toolkit spends that time connecting to the display,
// and page 1's first font look-up would otherwise read the configuration then, before the page
// can be drawn (start-up to page 1 painted 1.14 times the bare dialog without, 1.01 with). Where
// the toolkit's fonts come without such a configuration (Windows), it does nothing.
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad() { wait(); }
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    // Until the read has ended: the toolkit then finds it done and does not read it again.
    void wait();

private:
    std::thread thread_;
};
