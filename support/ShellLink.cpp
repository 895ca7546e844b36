#include "support/ShellLink.h"

#ifdef Q_OS_WIN
#include "support/win/WinShell.h"

// A shell link file written by the shell itself.
ShortcutResult fCreateShellLink(const QString& folder, const QString& name, const QString& target,
                                const QString& arguments, const QString& description) {
    if (folder != DesktopFolderText) {
        return {false, QStringLiteral("The folder \"%1\" is not known.").arg(folder)};
    }
    const winshell::LinkResult result =
        winshell::CreateDesktopLink(name.toStdWString(), target.toStdWString(),
                                    arguments.toStdWString(), description.toStdWString());
    return {result.made, QString::fromStdWString(result.reason)};
}

#else
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString LinkSuffix = QStringLiteral(".desktop");

// The folder that a shell folder text stands for; empty text for one that is not known.
QString ResolveShellFolder(const QString& folder) {
    if (folder == DesktopFolderText) {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    return {};
}

// The string-value level of a Desktop Entry: backslash, newline, tab and carriage return are
// escaped, and blanks at either end, which a reader would trim, are kept as "\s".
QString EscapeStringValue(const QString& value) {
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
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
QString QuoteExecWord(const QString& word) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : word) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    quoted += u'"';
    return EscapeStringValue(quoted).replace(u'%', QStringLiteral("%%"));
}

// Desktops trust a launcher only when it is executable: by whoever may read it.
QFileDevice::Permissions LauncherPermissions(QFileDevice::Permissions current) {
    QFileDevice::Permissions permissions = current | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (current.testFlag(QFileDevice::ReadGroup)) {
        permissions |= QFileDevice::ExeGroup;
    }
    if (current.testFlag(QFileDevice::ReadOther)) {
        permissions |= QFileDevice::ExeOther;
    }
    return permissions;
}

ShortcutResult Refused(const QString& reason) {
    return {false, reason};
}

// Writes `text` to `path` in one step: the old file, if any, stays whole until the new one is
// complete.
ShortcutResult WriteLauncher(const QString& path, const QByteArray& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Refused(QStringLiteral("Cannot write the shortcut \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    file.write(text);
    file.setPermissions(LauncherPermissions(file.permissions()));
    if (!file.commit()) {
        return Refused(QStringLiteral("Cannot write the shortcut \"%1\": %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return {true, {}};
}

QStringList CommandLineWords(const QString& arguments) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return arguments.split(blanks, Qt::SkipEmptyParts);
}

QString ShellLinkNameProblem(const QString& name) {
    if (name.isEmpty()) {
        return QStringLiteral("The shortcut needs a name.");
    }
    if (name.startsWith(u'.')) {
        return QStringLiteral("A shortcut name cannot begin with \".\".");
    }
    if (name.contains(u'/')) {
        return QStringLiteral("A shortcut name cannot hold \"/\".");
    }
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control) {
            return QStringLiteral("A shortcut name cannot hold control characters.");
        }
    }
    return {};
}

// The program starts in its own folder, as a Windows shortcut starts it: the engine reads files
// relative to where it starts.
QByteArray DesktopEntryText(const QString& name, const QString& target, const QStringList& words,
                            const QString& description) {
    QStringList exec{QuoteExecWord(target)};
    for (const QString& word : words) {
        exec += QuoteExecWord(word);
    }
    const QString text =
        QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=%1\n"
            "Comment=%2\n"
            "Exec=%3\n"
            "Path=%4\n")
            .arg(EscapeStringValue(name), EscapeStringValue(description), exec.join(u' '),
                 EscapeStringValue(QFileInfo(target).absolutePath()));
    return text.toUtf8();
}

}  // namespace

ShortcutResult fCreateShellLink(const QString& folder, const QString& name, const QString& target,
                                const QString& arguments, const QString& description) {
    const QString nameProblem = ShellLinkNameProblem(name);
    if (!nameProblem.isEmpty()) {
        return Refused(nameProblem);
    }
    if (target.isEmpty()) {
        return Refused(QStringLiteral("The shortcut needs a program to start."));
    }
    const QString folderPath = ResolveShellFolder(folder);
    if (folderPath.isEmpty()) {
        return Refused(QStringLiteral("The folder \"%1\" is not known.").arg(folder));
    }
    if (!QDir().mkpath(folderPath)) {
        return Refused(QStringLiteral("Cannot create the folder \"%1\".")
                           .arg(QDir::toNativeSeparators(folderPath)));
    }
    const QString path = QDir(folderPath).filePath(name + LinkSuffix);
    if (QFileInfo(path).isSymLink()) {
        // Writing would change the file the link points to, outside this folder.
        return Refused(QStringLiteral("\"%1\" is a link; the shortcut was not written.")
                           .arg(QDir::toNativeSeparators(path)));
    }
    return WriteLauncher(path,
                         DesktopEntryText(name, target, CommandLineWords(arguments), description));
}

#endif
