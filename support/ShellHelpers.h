#pragma once

// Reaching outside the program: short path forms and the desktop shortcut that starts the engine.
#include <QString>
#include <functional>

#include "support/ShellLink.h"

struct WizardSettings;

// The short form of an existing path; empty text when there is none. Never changes `path`.
QString GetShortPath(const QString& path);

// Makes the desktop shortcut named `shortcutName` that starts ExePath with CommandArgs in
// ExePath's folder; its description names the site (SiteId, DbType) and DatabasePath. It is
// written in full beside its place, then `beforePlacing` runs, then it is moved into place: what
// can fail in making it is tried before `beforePlacing` writes anything, and `beforePlacing`
// does not run when the shortcut cannot be written. Throws UserError saying why the shortcut
// was not made, or what `beforePlacing` throws; the shortcut is then not in place.
void CreateDesktopShortcut(const WizardSettings& settings, const QString& shortcutName,
                           const std::function<void()>& beforePlacing = {});
// What CreateDesktopShortcut would write and where, with its checks, leaving nothing behind.
// Throws UserError saying why it could not be written.
ShortcutPreview previewDesktopShortcut(const WizardSettings& settings, const QString& shortcutName);
