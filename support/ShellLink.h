#pragma once

// Shell links: a launcher file in a shell folder that starts a program with its arguments.
#include <QString>

// A shortcut as it would be written, and where, when nothing is written yet.
struct ShortcutPreview {
    QString path;
    QString text;  // the file's content; for a Windows shortcut, its fields one to a line
};

// The folder text that names the user's desktop.
inline const QString DesktopFolderText = QStringLiteral("..\\..\\Desktop");

// A link written in full under a scratch name in its folder, not yet in its place: whatever can
// fail before the link is in place has been tried. Commit moves it into place, replacing the old
// link, if any, in one step; a prepared link that is not committed leaves nothing behind.
class PreparedShellLink {
public:
    PreparedShellLink(QString scratch, QString path);
    PreparedShellLink(PreparedShellLink&& other) noexcept;
    PreparedShellLink& operator=(PreparedShellLink&&) = delete;
    PreparedShellLink(const PreparedShellLink&) = delete;
    PreparedShellLink& operator=(const PreparedShellLink&) = delete;
    ~PreparedShellLink();

    // Throws UserError saying why the link could not be moved into place; then the old link, if
    // any, stays as it was, and the scratch file is gone.
    void commit();

private:
    void discard();

    QString scratch_;
    QString path_;
};

// Prepares the link `name` in `folder`; it starts `target` with `arguments` in the target's
// folder, and shows `description` beside its name. On Windows that is a "<name>.lnk" that keeps
// the arguments as they stand, elsewhere a desktop entry that splits them as a Windows command
// line splits them: at runs of blanks. Only DesktopFolderText is a known folder. Throws
// UserError saying why the link cannot be written; then nothing is.
PreparedShellLink prepareShellLink(const QString& folder, const QString& name,
                                   const QString& target, const QString& arguments,
                                   const QString& description);

// What prepareShellLink would write and where, with the checks it makes, leaving nothing: the link
// is written in full under a scratch name and removed again, in the folder made for it when
// missing, which is removed again too.
// Throws UserError saying why it could not be written.
ShortcutPreview previewShellLink(const QString& folder, const QString& name, const QString& target,
                                 const QString& arguments, const QString& description);
