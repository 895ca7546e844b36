#include "Immutable.h"

#include <unistd.h>
#include <QProcess>

bool setImmutable(const QString& path, bool immutable) {
    if (::geteuid() != 0) {
        return false;
    }
    QProcess chattr;
    chattr.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    chattr.start(QStringLiteral("chattr"),
                 {immutable ? QStringLiteral("+i") : QStringLiteral("-i"), path});
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit &&
           chattr.exitCode() == 0;
}
