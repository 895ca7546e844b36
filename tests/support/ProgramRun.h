#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The built program run to its end with every way to a display taken away: DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM unset.
struct ProgramRun {
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

// `environment` is added to the test's own.
ProgramRun runWithoutDisplay(const QStringList& arguments,
                             const QProcessEnvironment& environment = {});
