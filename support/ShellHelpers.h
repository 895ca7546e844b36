#pragma once

// Reaching outside the program: short path forms and the desktop shortcut that starts the engine.
#include <QString>

struct WizardSettings;

// Whether a shortcut was made, and if not, why.
struct ShortcutResult {
    bool made = false;
    QString reason;
};

// The short form of an existing path; empty text when there is none. Never changes `path`.
QString GetShortPath(const QString& path);

class PreparedShellLink;

// A desktop shortcut named `shortcutName` that starts ExePath with CommandArgs: prepared in full
// beside its place, to be moved into place by its Commit, or made in one go.
PreparedShellLink PrepareDesktopShortcut(const WizardSettings& settings,
                                         const QString& shortcutName);
ShortcutResult CreateDesktopShortcut(const WizardSettings& settings, const QString& shortcutName);
