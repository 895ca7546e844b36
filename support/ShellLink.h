#pragma once

// Shell links: a launcher file in a shell folder that starts a program with its arguments.
#include <QString>

#include "support/ShellHelpers.h"

// The folder text that names the user's desktop.
inline const QString DesktopFolderText = QStringLiteral("..\\..\\Desktop");

// Creates, or replaces, the link `name` in `folder`; it starts `target` with `arguments` in
// the target's folder, and shows `description` beside its name. On Windows that is a
// "<name>.lnk" that keeps the arguments as they stand, elsewhere a desktop entry that splits them
// as a Windows command line splits them: at runs of blanks. Only DesktopFolderText is a known
// folder. Nothing is written when the result says not made.
ShortcutResult fCreateShellLink(const QString& folder, const QString& name, const QString& target,
                                const QString& arguments, const QString& description);
