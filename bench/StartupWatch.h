#pragma once

// Start-up as a user sees it: from launching a program to its first window mapped and painted on
// an X server of the benchmark's own.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench {

class StartupWatch {
public:
    // Starts a virtual X server with a black root window, so a window not yet painted reads
    // black. Throws std::runtime_error when there is none to start.
    StartupWatch();
    ~StartupWatch();
    StartupWatch(const StartupWatch&) = delete;
    StartupWatch& operator=(const StartupWatch&) = delete;

    // Launches `program`, waits until its first top-level window is mapped and painted, and ends
    // the program again; returns the seconds from launch to painted. Throws std::runtime_error
    // when no painted window shows within a generous time.
    double timeToPainted(const QString& program);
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
