#pragma once

// Start-up as a user sees it: from launching a program to its first window mapped with its
// controls drawn, on an X server of the benchmark's own.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench {

class StartupWatch {
public:
    // Starts a virtual X server with a white root window, so a window not yet painted reads
    // white, and its background alone holds no dark pixel. Throws std::runtime_error when there
    // is none to start.
    StartupWatch();
    ~StartupWatch();
    StartupWatch(const StartupWatch&) = delete;
    StartupWatch& operator=(const StartupWatch&) = delete;

    // Where a program's controls are drawn last: a band across its window, from `top` to
    // `bottom` as parts of the window's height, that holds the text of its lowest controls.
    struct Controls {
        double top;
        double bottom;
    };

    // Launches `program`, waits until its first top-level window is mapped and the text of its
    // `lowest` controls is drawn (a dark pixel in that band), and ends the program again; returns
    // the seconds from launch to painted. Throws std::runtime_error when no such window shows
    // within a generous time.
    double timeToPainted(const QString& program, Controls lowest);
    // The peak resident memory of the program last launched, in bytes, as it stood once its
    // window was painted.
    double peakMemory() const { return peakMemory_; }

private:
    struct Display;

    QProcess server_;
    QTemporaryDir home_;
    QString display_;
    std::unique_ptr<Display> connection_;
    double peakMemory_ = 0.0;
};

}  // namespace bench
