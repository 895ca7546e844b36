#include "support/ShellHelpers.h"

#include <QFileInfo>

#include "core/Logging.h"
#include "core/WizardSettings.h"
#include "support/ShellLink.h"

#ifdef Q_OS_WIN
#include "support/win/WinShell.h"

QString GetShortPath(const QString& path) {
    // The wide call keeps every character of the path; a narrow copy would lose those that the
    // code page lacks.
    return QString::fromStdWString(winshell::ShortPathName(path.toStdWString()));
}
#else
QString GetShortPath(const QString& path) {
    // No short forms here: an existing path is its own short form.
    return QFileInfo::exists(path) ? path : QString();
}
#endif

namespace {

const ShortcutResult& Logged(const ShortcutResult& result, const QString& shortcutName) {
    if (!result.made) {
        qCWarning(lcShell) << "shortcut" << shortcutName << "not made:" << result.reason;
    }
    return result;
}

}  // namespace

PreparedShellLink PrepareDesktopShortcut(const WizardSettings& settings,
                                         const QString& shortcutName) {
    qCDebug(lcShell) << "making shortcut" << shortcutName << "to" << settings.ExePath << "with"
                     << settings.CommandArgs;
    PreparedShellLink link =
        PrepareShellLink(DesktopFolderText, shortcutName, settings.ExePath, settings.CommandArgs);
    Logged(link.Prepared(), shortcutName);
    return link;
}

ShortcutResult CreateDesktopShortcut(const WizardSettings& settings, const QString& shortcutName) {
    return Logged(PrepareDesktopShortcut(settings, shortcutName).Commit(), shortcutName);
}
