#include "support/ShellHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/Logging.h"
#include "core/UserError.h"
#include "core/WizardSettings.h"

#ifdef Q_OS_WIN
#include "support/win/WinShell.h"

QString GetShortPath(const QString& path) {
    // The wide call keeps every character of the path; a narrow copy would lose those that the
    // code page lacks.
    return QString::fromStdWString(winshell::shortPathName(path.toStdWString()));
}
#else
QString GetShortPath(const QString& path) {
    // No short forms here: an existing path is its own short form.
    return QFileInfo::exists(path) ? path : QString();
}
#endif

namespace {

// What the shortcut synchronises: the site's number and role as page 1 read them, and the
// database file.
QString shortcutDescription(const WizardSettings& settings) {
    QString text;
    if (settings.DbType == Db::Remote) {
        //: The shortcut's description. %1: the site number; %2: the path of the database file.
        //: "Remote" is the database type as page 1 names it
        text = QCoreApplication::translate(
            "ShellHelpers", "Vantrel synchronisation of site %1 (Remote), database %2");
    } else {
        //: The shortcut's description. %1: the site number; %2: the path of the database file.
        //: "Master" is the database type as page 1 names it
        text = QCoreApplication::translate(
            "ShellHelpers", "Vantrel synchronisation of site %1 (Master), database %2");
    }
    return text.arg(QString::number(settings.SiteId),
                    QDir::toNativeSeparators(settings.DatabasePath));
}

// Runs `make`; a shortcut that is not made is logged with why.
template <class Make>
auto logged(const QString& shortcutName, Make make) {
    try {
        return make();
    } catch (const UserError& failure) {
        qCWarning(lcShell) << "shortcut" << shortcutName << "not made:" << failure.text();
        throw;
    }
}

}  // namespace

void CreateDesktopShortcut(const WizardSettings& settings, const QString& shortcutName,
                           const std::function<void()>& beforePlacing) {
    qCDebug(lcShell) << "making shortcut" << shortcutName << "to" << settings.ExePath << "with"
                     << settings.CommandArgs;
    PreparedShellLink link = logged(shortcutName, [&] {
        return prepareShellLink(DesktopFolderText, shortcutName, settings.ExePath,
                                settings.CommandArgs, shortcutDescription(settings));
    });
    if (beforePlacing) {
        beforePlacing();
    }
    logged(shortcutName, [&] { link.commit(); });
}

ShortcutPreview previewDesktopShortcut(const WizardSettings& settings,
                                       const QString& shortcutName) {
    // Takes the same texts as the real shortcut, so both show the same fields; a refusal is left
    // to the caller and not logged.
    return previewShellLink(DesktopFolderText, shortcutName, settings.ExePath, settings.CommandArgs,
                            shortcutDescription(settings));
}
