/*
 * Starts the built program without a display, waits for its end and gathers its exit and output.
 */
#include "ProgramRun.h"

#include <QProcessEnvironment>

ProgramRun runWithoutDisplay(const QStringList& arguments, const QProcessEnvironment& added,
                             const std::function<void()>& inChild) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(added);
    // Removed after `added` went in, so a display variable given by the caller is dropped as well.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
#ifdef Q_OS_UNIX
    if (inChild) {
        program.setChildProcessModifier(inChild);
    }
#else
    Q_UNUSED(inChild);
#endif
    program.start(QStringLiteral(QNSYNC_BINARY_DIR "/qnsyncsetup"), arguments);
    ProgramRun run;
    // Waits at most 60 seconds. Callers must look at `finished` first: without it the exit values
    // tell nothing.
    run.finished = program.waitForFinished(60000);
    run.exitStatus = program.exitStatus();
    run.exitCode = program.exitCode();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}
