/*
 * Points HOME and XDG_CONFIG_HOME at folders under `root`, where a user-dirs.dirs file names the
 * desktop folder; that folder itself is not created here.
 */
#include "TestDesktop.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

QString useTestDesktop(const QString& root, const QString& desktopFolder) {
    const QDir base(root);
    const QString home = base.filePath(QStringLiteral("home"));
    const QString config = base.filePath(QStringLiteral("config"));
    if (!QDir().mkpath(home) || !QDir().mkpath(config)) {
        throw std::runtime_error("cannot make the test's home and settings folders");
    }
    QFile dirs(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
    // Truncating drops the entry of an earlier call, so the file names one desktop.
    if (!dirs.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("cannot write the test's desktop setting");
    }
    dirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(desktopFolder) + "\"\n");
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    return desktopFolder;
}
