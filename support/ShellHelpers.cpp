#include "support/ShellHelpers.h"

#include <QFileInfo>

#include "core/Logging.h"
#include "core/WizardSettings.h"
#include "support/ShellLink.h"

#ifdef _WIN32
#include <windows.h>

QString GetShortPath(const QString& path) {
    // The wide call keeps every character of the path; a narrow copy would lose those that the
    // code page lacks.
    constexpr DWORD capacity = 255;
    wchar_t buffer[capacity] = {};
    const std::wstring longPath = path.toStdWString();
    const DWORD count = GetShortPathNameW(longPath.c_str(), buffer, capacity);
    if (count == 0 || count >= capacity) {
        return {};  // failed, or the short form does not fit the buffer
    }
    return QString::fromWCharArray(buffer, int(count));
}
#else
QString GetShortPath(const QString& path) {
    // No short forms here: an existing path is its own short form.
    return QFileInfo::exists(path) ? path : QString();
}
#endif

ShortcutResult CreateDesktopShortcut(const WizardSettings& settings, const QString& shortcutName) {
    qCDebug(lcShell) << "making shortcut" << shortcutName << "to" << settings.ExePath << "with"
                     << settings.CommandArgs;
    ShortcutResult result =
        fCreateShellLink(DesktopFolderText, shortcutName, settings.ExePath, settings.CommandArgs);
    if (!result.made) {
        qCWarning(lcShell) << "shortcut" << shortcutName << "not made:" << result.reason;
    }
    return result;
}
