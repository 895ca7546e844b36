/*
 * Runs the chattr tool as a child process, its error output passed on to the test's own, and
 * reports success only for a normal exit with status 0.
 */
#include "Immutable.h"

#include <QProcess>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

bool setImmutable(const QString& path, bool immutable) {
#ifdef Q_OS_UNIX
    if (::geteuid() != 0) {
        return false;
    }
    QProcess chattr;
    chattr.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    chattr.start(QStringLiteral("chattr"),
                 {immutable ? QStringLiteral("+i") : QStringLiteral("-i"), path});
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit &&
           chattr.exitCode() == 0;
#else
    Q_UNUSED(path);
    Q_UNUSED(immutable);
    return false;
#endif
}
