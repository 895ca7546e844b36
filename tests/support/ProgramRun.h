#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// The built program run to its end with every way to a display taken away: DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM unset.
struct ProgramRun {
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

// `environment` is added to the test's own; `inChild`, when given, runs in the new process before
// the program starts, e.g. to set its limits (on Unix only).
ProgramRun runWithoutDisplay(const QStringList& arguments,
                             const QProcessEnvironment& environment = {},
                             const std::function<void()>& inChild = {});
