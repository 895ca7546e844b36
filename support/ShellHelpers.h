#pragma once

// Reaching outside the program: short path forms and the desktop shortcut that starts the engine.
#include <QString>

struct WizardSettings;

// Whether a shortcut was made, and if not, why.
struct ShortcutResult {
    bool made = false;
    QString reason;
};

// A shortcut as it would be written, and where, when nothing is written yet.
struct ShortcutPreview {
    ShortcutResult result;  // made: it could be written; otherwise why not
    QString path;
    QString text;  // the file's content; for a Windows shortcut, its fields one to a line
};

// The short form of an existing path; empty text when there is none. Never changes `path`.
QString GetShortPath(const QString& path);

class PreparedShellLink;

// A desktop shortcut named `shortcutName` that starts ExePath with CommandArgs in ExePath's
// folder; its description names the site (SiteId, DbType) and DatabasePath. Prepared in full
// beside its place, then moved into place, so that whatever can fail is tried before anything
// else is written.
PreparedShellLink prepareDesktopShortcut(const WizardSettings& settings,
                                         const QString& shortcutName);
ShortcutResult placeDesktopShortcut(PreparedShellLink& link, const QString& shortcutName);
// What PrepareDesktopShortcut would write and where, with its checks; leaves nothing behind.
ShortcutPreview previewDesktopShortcut(const WizardSettings& settings, const QString& shortcutName);
// Both in one go. Throws UserError saying why when none was made.
void CreateDesktopShortcut(const WizardSettings& settings, const QString& shortcutName);
