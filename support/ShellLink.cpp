#include "support/ShellLink.h"

#include <QCoreApplication>

#include "core/UserError.h"

PreparedShellLink::PreparedShellLink(QString scratch, QString path)
    : scratch_(std::move(scratch)), path_(std::move(path)) {}

PreparedShellLink::PreparedShellLink(PreparedShellLink&& other) noexcept
    : scratch_(std::exchange(other.scratch_, {})), path_(std::move(other.path_)) {}

PreparedShellLink::~PreparedShellLink() {
    discard();
}

#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "support/win/WinShell.h"

namespace {

// The result is set to made without a check, so this is only for a link that has a scratch file:
// commit tests result_ first, and discard tests scratch_.
winshell::PreparedLink windowsLink(const QString& scratch, const QString& path) {
    return {{true, {}}, scratch.toStdWString(), path.toStdWString()};
}

void throwUnlessMade(const winshell::LinkResult& result) {
    if (!result.made) {
        throw UserError(QString::fromStdWString(result.reason));
    }
}

UserError unknownFolder(const QString& folder) {
    return UserError(
        QCoreApplication::translate("ShellLink", "The folder \"%1\" is not known.").arg(folder));
}

}  // namespace

// A shell link file written by the shell itself.
PreparedShellLink prepareShellLink(const QString& folder, const QString& name,
                                   const QString& target, const QString& arguments,
                                   const QString& description) {
    if (folder != DesktopFolderText) {
        throw unknownFolder(folder);
    }
    const winshell::PreparedLink link =
        winshell::prepareDesktopLink(name.toStdWString(), target.toStdWString(),
                                     arguments.toStdWString(), description.toStdWString());
    throwUnlessMade(link.result);
    return PreparedShellLink(QString::fromStdWString(link.scratch),
                             QString::fromStdWString(link.path));
}

// The fields the shell link would hold; the shell itself checks the name only when it writes.
ShortcutPreview previewShellLink(const QString& folder, const QString& name, const QString& target,
                                 const QString& arguments, const QString& description) {
    if (folder != DesktopFolderText) {
        throw unknownFolder(folder);
    }
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
                             .filePath(name + QStringLiteral(".lnk"));
    const QString text =
        QStringLiteral("Target=%1\nArguments=%2\nWorking folder=%3\nDescription=%4\n")
            .arg(QDir::toNativeSeparators(target), arguments,
                 QDir::toNativeSeparators(QFileInfo(target).absolutePath()), description);
    return {QDir::toNativeSeparators(path), text};
}

void PreparedShellLink::commit() {
    const winshell::LinkResult moved = winshell::moveLinkIntoPlace(windowsLink(scratch_, path_));
    scratch_.clear();
    throwUnlessMade(moved);
}

void PreparedShellLink::discard() {
    if (!scratch_.isEmpty()) {
        winshell::discardLink(windowsLink(scratch_, path_));
        scratch_.clear();
    }
}

#else
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <climits>
#include <filesystem>
#include <system_error>

#include "core/KillPoint.h"
#include "support/ScratchFile.h"

namespace {

const QString LinkSuffix = QStringLiteral(".desktop");

// The folder that a shell folder text stands for; empty text for one that is not known.
QString resolveShellFolder(const QString& folder) {
    if (folder == DesktopFolderText) {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    return {};
}

// The string-value level of a Desktop Entry: backslash, newline, tab and carriage return are
// escaped, and blanks at either end, which a reader would trim, are kept as "\s".
QString escapeStringValue(const QString& value) {
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // True for both ends of the text, and for the only character of a one-character text. Thus
        // " a b " becomes "\sa b\s", with the inner blank unchanged.
        const bool atEnd = i == 0 || i == value.size() - 1;
        if (c == u'\\') {
            escaped += QStringLiteral("\\\\");
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if (c == u'\t') {
            escaped += QStringLiteral("\\t");
        } else if (c == u'\r') {
            escaped += QStringLiteral("\\r");
        } else if (c == u' ' && atEnd) {
            escaped += QStringLiteral("\\s");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// One word of an Exec line, quoted so that the launcher passes it on unchanged: no character
// in it can end the word, start a second command or be taken as a field code.
QString quoteExecWord(const QString& word) {
    // Quoting comes first and string escaping second, because a reader undoes them in the opposite
    // order. The word a\b$ is first quoted as "a\\b\$", then each backslash is doubled, giving
    // "a\\\\b\\$".
    QString quoted = QStringLiteral("\"");
    for (const QChar c : word) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    quoted += u'"';
    // The quotation marks stand at both ends by now, so a blank at the edge of the word is an
    // inner one and needs no "\s". A percent sign would start a field code, so "100%" is written
    // as "100%%".
    return escapeStringValue(quoted).replace(u'%', QStringLiteral("%%"));
}

// Desktops trust a launcher only when it is executable: by whoever may read it.
QFileDevice::Permissions launcherPermissions(QFileDevice::Permissions current) {
    // Execute follows read for group and others: rw-r--r-- becomes rwxr-xr-x, while rw-------
    // becomes rwx------ and stays closed to everyone else.
    QFileDevice::Permissions permissions = current | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (current.testFlag(QFileDevice::ReadGroup)) {
        permissions |= QFileDevice::ExeGroup;
    }
    if (current.testFlag(QFileDevice::ReadOther)) {
        permissions |= QFileDevice::ExeOther;
    }
    return permissions;
}

QString cannotWrite(const QString& path, const QString& why) {
    //: %1: the path of the shortcut file; %2: the system's reason
    return QCoreApplication::translate("ShellLink", "Cannot write the shortcut \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), why);
}

// Writes `text` in full to a scratch file in the folder of `path`, for Commit to move into place.
PreparedShellLink writeLauncher(const QString& path, const QByteArray& text) {
    const QDir folder = QFileInfo(path).dir();
    removeLeftScratchFiles(folder);
    QTemporaryFile file(scratchFileTemplate(folder));
    file.setAutoRemove(false);
    if (!file.open()) {
        throw UserError(cannotWrite(path, file.errorString()));
    }
    const bool written = file.write(text) == text.size() &&
                         file.setPermissions(launcherPermissions(file.permissions())) &&
                         file.flush();
    if (!written) {
        const QString why = file.errorString();
        file.remove();
        throw UserError(cannotWrite(path, why));
    }
    // The name is asked for first: until then the file may have none.
    PreparedShellLink prepared(file.fileName(), path);
    killPoint("scratch-written");
    return prepared;
}

QStringList commandLineWords(const QString& arguments) {
    // A whole run of blanks counts as one separator, and blanks at the ends add no empty word: "
    // /a \t /b " gives "/a" and "/b".
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return arguments.split(blanks, Qt::SkipEmptyParts);
}

// Gives the first problem found as a text to show, or empty text when the name can be used.
QString shellLinkNameProblem(const QString& name) {
    if (name.isEmpty()) {
        return QCoreApplication::translate("ShellLink", "The shortcut needs a name.");
    }
    if (name.startsWith(u'.')) {
        return QCoreApplication::translate("ShellLink", "A shortcut name cannot begin with \".\".");
    }
    // A slash would make the name a path and put the launcher into another folder.
    if (name.contains(u'/')) {
        return QCoreApplication::translate("ShellLink", "A shortcut name cannot hold \"/\".");
    }
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control) {
            return QCoreApplication::translate("ShellLink",
                                               "A shortcut name cannot hold control characters.");
        }
    }
    // Checked here, not left to the move into place, which comes after the reset.
    if (const qsizetype bytes = QFile::encodeName(name + LinkSuffix).size(); bytes > NAME_MAX) {
        //: %1: the bytes the file name would have; %2: the most it can have
        return QCoreApplication::translate(
                   "ShellLink",
                   "The shortcut name is too long: the launcher's file name would have "
                   "%1 bytes, and can have at most %2.")
            .arg(bytes)
            .arg(NAME_MAX);
    }
    return {};
}

// The program starts in its own folder, as a Windows shortcut starts it: the engine reads files
// relative to where it starts.
QByteArray desktopEntryText(const QString& name, const QString& target, const QStringList& words,
                            const QString& description) {
    // The program is quoted like its arguments, so a blank in its path does not split it into two
    // words.
    QStringList exec{quoteExecWord(target)};
    for (const QString& word : words) {
        exec += quoteExecWord(word);
    }
    // All four texts are filled in at one pass, so a "%3" in the name or the doubled percent signs
    // of the Exec line are not taken for places. Path is a plain string value: it gets neither the
    // quoting nor the percent doubling of Exec.
    const QString text =
        QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=%1\n"
            "Comment=%2\n"
            "Exec=%3\n"
            "Path=%4\n")
            .arg(escapeStringValue(name), escapeStringValue(description), exec.join(u' '),
                 escapeStringValue(QFileInfo(target).absolutePath()));
    // Desktop entries are UTF-8 whatever the locale is.
    return text.toUtf8();
}

// Why the launcher at `path` could not be replaced; empty text when it can. It is opened for
// writing and closed, which changes nothing in it: an immutable file or one of another owner is
// refused here, before anything else is written, not when the new one is moved into place.
QString replaceProblem(const QString& path) {
    QFile old(path);
    if (!old.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return QCoreApplication::translate("ShellLink", "Cannot replace the shortcut \"%1\": %2")
            .arg(QDir::toNativeSeparators(path), old.errorString());
    }
    return {};
}

QString cannotCreate(const QString& folderPath) {
    //: %1: the path of the folder
    return QCoreApplication::translate("ShellLink", "Cannot create the folder \"%1\".")
        .arg(QDir::toNativeSeparators(folderPath));
}

// The folders from `folderPath` up to the first one that exists, deepest first.
QStringList missingFolders(const QString& folderPath) {
    QStringList missing;
    for (QFileInfo folder(folderPath); !folder.exists() && !folder.isRoot();
         folder.setFile(folder.absolutePath())) {
        missing << folder.absoluteFilePath();
    }
    return missing;
}

// Make serves the real write, and Leave serves the preview, which must not change the disk.
enum class MissingFolder { Make, Leave };

// Why the launcher `name` cannot be written into `folder`; empty text when it can. Makes the
// folder when it is missing and `missing` says so.
QString launcherProblem(const QString& folder, const QString& name, const QString& target,
                        MissingFolder missing) {
    if (const QString nameProblem = shellLinkNameProblem(name); !nameProblem.isEmpty()) {
        return nameProblem;
    }
    if (target.isEmpty()) {
        return QCoreApplication::translate("ShellLink", "The shortcut needs a program to start.");
    }
    const QString folderPath = resolveShellFolder(folder);
    if (folderPath.isEmpty()) {
        //: %1: the name of the folder asked for
        return QCoreApplication::translate("ShellLink", "The folder \"%1\" is not known.")
            .arg(folder);
    }
    if (const QFileInfo folderInfo(folderPath); folderInfo.exists() && !folderInfo.isDir()) {
        //: %1: the path of the desktop folder
        return QCoreApplication::translate("ShellLink", "The desktop folder \"%1\" is no folder.")
            .arg(QDir::toNativeSeparators(folderPath));
    }
    if (missing == MissingFolder::Make && !QDir().mkpath(folderPath)) {
        return cannotCreate(folderPath);
    }
    const QFileInfo path(QDir(folderPath).filePath(name + LinkSuffix));
    if (path.isSymLink()) {
        // Writing would change the file the link points to, outside this folder.
        //: %1: the path of the shortcut file
        return QCoreApplication::translate("ShellLink",
                                           "\"%1\" is a link; the shortcut was not written.")
            .arg(QDir::toNativeSeparators(path.filePath()));
    }
    if (path.exists() && !path.isFile()) {
        QString text;
        if (path.isDir()) {
            //: %1: the path of the shortcut file
            text = QCoreApplication::translate(
                "ShellLink", "Cannot write the shortcut \"%1\": a folder stands in its place.");
        } else {
            //: %1: the path of the shortcut file
            text = QCoreApplication::translate(
                "ShellLink", "Cannot write the shortcut \"%1\": it is no plain file.");
        }
        return text.arg(QDir::toNativeSeparators(path.filePath()));
    }
    return path.exists() ? replaceProblem(path.filePath()) : QString();
}

}  // namespace

PreparedShellLink prepareShellLink(const QString& folder, const QString& name,
                                   const QString& target, const QString& arguments,
                                   const QString& description) {
    if (const QString problem = launcherProblem(folder, name, target, MissingFolder::Make);
        !problem.isEmpty()) {
        throw UserError(problem);
    }
    const QString path = QDir(resolveShellFolder(folder)).filePath(name + LinkSuffix);
    return writeLauncher(path,
                         desktopEntryText(name, target, commandLineWords(arguments), description));
}

ShortcutPreview previewShellLink(const QString& folder, const QString& name, const QString& target,
                                 const QString& arguments, const QString& description) {
    if (const QString problem = launcherProblem(folder, name, target, MissingFolder::Leave);
        !problem.isEmpty()) {
        throw UserError(problem);
    }
    const QString folderPath = resolveShellFolder(folder);
    const QString path = QDir(folderPath).filePath(name + LinkSuffix);
    const QByteArray text =
        desktopEntryText(name, target, commandLineWords(arguments), description);
    // The launcher is written in full and removed again, as the real write would try it, in the
    // folder made for it when missing, which goes again too.
    const QStringList missing = missingFolders(folderPath);
    const auto removeMade = qScopeGuard([&missing] {
        for (const QString& folderMade : missing) {
            QDir().rmdir(folderMade);
        }
    });
    if (!QDir().mkpath(folderPath)) {
        throw UserError(cannotCreate(folderPath));
    }
    writeLauncher(path, text);
    return {path, QString::fromUtf8(text)};
}

void PreparedShellLink::commit() {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(scratch_).toStdString(),
                            QFile::encodeName(path_).toStdString(), error);
    if (error) {
        discard();
        throw UserError(cannotWrite(path_, QString::fromLocal8Bit(error.message())));
    }
    scratch_.clear();
}

// Does nothing once the name is cleared, so the destructor may follow a failed commit that has
// already called it.
void PreparedShellLink::discard() {
    if (!scratch_.isEmpty()) {
        QFile::remove(scratch_);
        scratch_.clear();
    }
}

#endif
