// Short paths and the desktop shortcut. The shortcut is checked by the programs that read it: the
// Desktop Entry validator, and a launcher that starts a stand-in engine recording its arguments.
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "TestDesktop.h"
#include "core/UserError.h"
#include "core/WizardSettings.h"
#include "support/ShellHelpers.h"
#include "support/ShellLink.h"

namespace {

// Result of one external program, as runTool fills it. An exitCode of -1 stands for a program that
// ended abnormally, so it never passes a check for 0.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Error output is merged into `output`, so a failed check can show whatever the tool said, and
    // verifyValid sees complaints on either stream.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    const bool finished = process.exitStatus() == QProcess::NormalExit;
    return {finished ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

// Every path below `root`, so a test can show that nothing was written anywhere.
QStringList treeOf(const QString& root) {
    QStringList paths;
    // Hidden and system entries are included so that dot files, leftover temporary files and
    // dangling links show up too. Links to folders are listed but not followed.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths << it.next();
    }
    // Directory order is not fixed, and the tests compare two of these lists element by element.
    paths.sort();
    return paths;
}

// Why CreateDesktopShortcut made no shortcut, or empty text when it made one.
QString notMade(const WizardSettings& settings, const QString& name) {
    // Only UserError counts as a refusal. An exception of another type passes through and fails
    // the test.
    try {
        CreateDesktopShortcut(settings, name);
    } catch (const UserError& failure) {
        return failure.text();
    }
    return {};
}

// A shortcut refused says why.
void verifyRefused(const QString& notMade) {
    // QVERIFY2 returns from this helper only: the failure is recorded, but the calling test runs
    // on to its next check.
    QVERIFY2(!notMade.isEmpty(), "no reason given");
}

QStringList nulSeparated(const QByteArray& bytes) {
    QStringList words = QString::fromUtf8(bytes).split(QChar(0));
    words.removeLast();  // every word ends with a NUL
    return words;
}

// What the engine met when the desktop started it.
struct Started {
    QString folder;
    QStringList words;
};

}  // namespace

class DesktopShortcutTest : public QObject {
    Q_OBJECT

private:
    // Desktop, engine and record all live below this folder, which is deleted with its contents
    // when the test object goes away. That lets treeOf(root_.path()) show stray writes beside the
    // desktop as well.
    QTemporaryDir root_;
    QString desktop_;
    QString engine_;    // stand-in engine: records its folder and arguments, NUL-separated
    QString recorded_;  // where it records them

    QString under(const QString& relative) const { return root_.filePath(relative); }

    // Points the user's desktop at `folder`, as the desktop's own settings file does.
    void setDesktop(const QString& folder) { desktop_ = useTestDesktop(root_.path(), folder); }

    // Only the program and its arguments are set; a test that needs a site or database fills in
    // those fields itself.
    WizardSettings settingsFor(const QString& commandArgs) const {
        WizardSettings settings;
        settings.ExePath = engine_;
        settings.CommandArgs = commandArgs;
        return settings;
    }

    // Where the engine starts, and the words it receives, when the desktop starts `launcher`.
    Started launch(const QString& launcher) {
        // A record left by an earlier launch would end the wait below at once and be read as this
        // launch's result.
        QFile::remove(recorded_);
        const ToolRun run = runTool(QStringLiteral("gio"), {QStringLiteral("launch"), launcher});
        // The check macros contain a bare `return;`, which does not compile in a function that
        // returns a value, so each sits in a lambda called on the spot. A failure therefore leaves
        // only the lambda, and the function continues.
        [&] { QVERIFY2(run.exitCode == 0, qPrintable(run.output)); }();
        // The launcher starts the engine and returns without waiting for it.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(recorded_), 30000); }();
        QFile file(recorded_);
        // If the record cannot be opened, one empty string takes its place so that takeFirst below
        // still has an element to take. The caller then sees an empty folder and no words.
        QStringList recorded =
            file.open(QIODevice::ReadOnly) ? nulSeparated(file.readAll()) : QStringList{QString()};
        // Braced initialisers are evaluated left to right, so the folder is taken off before the
        // rest is copied. A record of "/tmp/t/engine dir", "/exit" gives that folder and the
        // single word "/exit".
        return {recorded.takeFirst(), recorded};
    }

    void verifyValid(const QString& launcher) {
        // The validator can print warnings and still exit with 0, so its output must be empty as
        // well.
        const ToolRun run = runTool(QStringLiteral("desktop-file-validate"), {launcher});
        QVERIFY2(run.exitCode == 0 && run.output.trimmed().isEmpty(), qPrintable(run.output));
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        setDesktop(under(QStringLiteral("Desktop")));

        recorded_ = under(QStringLiteral("recorded"));
        // A "%" in the program's own path is written correctly ("%%") but the launcher looks
        // the program up before undoing the doubling, so the stand-in's path holds none.
        engine_ = under(QStringLiteral("engine dir/QNSync $1.sh"));
        QVERIFY(QDir().mkpath(QFileInfo(engine_).path()));
        QFile script(engine_);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The shell's printf repeats its format for each argument, so the folder and then every
        // word are written with a NUL behind each. The text goes to a ".part" file that is renamed
        // at the end, so once the record exists it is complete; launch() relies on that when it
        // waits for the file to appear.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\0' \"$(pwd -P)\" \"$@\" > '%1.part'\n"
                                    "mv '%1.part' '%1'\n")
                         .arg(recorded_)
                         .toUtf8());
        // Buffered text is certain to be in the file only after closing, and the script must be
        // complete before anything starts it.
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

        // A skip in initTestCase skips all the test functions, including those that need neither
        // tool.
        if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
            QSKIP(
                "gio (libglib2.0-bin) or desktop-file-validate (desktop-file-utils) is not "
                "installed; tools/install-deps.sh installs both.");
        }
    }

    // Needed before each row because unwritableDesktopWritesNothing points the desktop elsewhere
    // in one of its rows.
    void init() { setDesktop(under(QStringLiteral("Desktop"))); }

    void cleanup() {
        // The read-only row takes away write permission, without which the folder's entries could
        // not be deleted. The result is ignored because some rows never create the folder.
        QFile::setPermissions(under("Desktop"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Removing a folder that does not exist counts as success, so rows that made no desktop
        // pass here too.
        QVERIFY(QDir(under("Desktop")).removeRecursively());
        // Left by the row that puts a link on the desktop; in other rows there is nothing to
        // remove.
        QFile::remove(under("outside.desktop"));
    }

    void shortPaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // This source file serves as a path known to exist. Existing paths must come back
        // unchanged, a missing one as empty text.
        const QString file = QFINDTESTDATA("test_desktop_shortcut.cpp");
        QTest::newRow("existing file") << file << file;
        QTest::newRow("existing folder") << QFileInfo(file).path() << QFileInfo(file).path();
        QTest::newRow("missing folder") << QFileInfo(file).path() + "/no such folder/"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void shortPaths() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(GetShortPath(path), expected);
    }

    void engineReceivesTheCommandLineWords_data() {
        QTest::addColumn<QString>("commandArgs");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("assembled command line")
            << R"(/db=C:\QN\SITE~1.QND /user=SYNCHQ /interval=1h /exit /hours=8,9 /minutes=0)"
            << QStringList{R"(/db=C:\QN\SITE~1.QND)",
                           "/user=SYNCHQ",
                           "/interval=1h",
                           "/exit",
                           "/hours=8,9",
                           "/minutes=0"};
        // Blanks and tabs separate words however many there are, and those at either end produce
        // no empty words.
        QTest::newRow("runs of blanks and tabs") << "  /user=Maria   O'Neill \t /exit  "
                                                 << QStringList{"/user=Maria", "O'Neill", "/exit"};
        // Quotes do not group: "C:\My Data\a.qnd" in quotes arrives as two words with the quote
        // characters still in them. "%f" would be a field code in an Exec line, and "%%u" must
        // keep both percent signs, so each has to be escaped in the launcher to arrive as typed.
        QTest::newRow("quotes, backslashes, $, backtick and %")
            << "/db=\"C:\\My Data\\a.qnd\" /user=$HOME `id` 100% %f %%u "
               "\\\\server\\share\\ a\\\"b"
            << QStringList{"/db=\"C:\\My", "Data\\a.qnd\"", "/user=$HOME",         "`id`",  "100%",
                           "%f",           "%%u",           "\\\\server\\share\\", "a\\\"b"};
        // Text that a shell would take as separators, substitution or redirection must reach the
        // engine as ordinary words.
        QTest::newRow("no second command")
            << "; touch pwned && echo $(id) | cat > x"
            << QStringList{";", "touch", "pwned", "&&", "echo", "$(id)", "|", "cat", ">", "x"};
        // No words at all, as opposed to one empty word.
        QTest::newRow("empty command line") << "" << QStringList{};
    }
    void engineReceivesTheCommandLineWords() {
        QFETCH(QString, commandArgs);
        QFETCH(QStringList, words);
        QVERIFY(!QFileInfo::exists(desktop_));  // the desktop folder is made when missing

        QCOMPARE(notMade(settingsFor(commandArgs), QStringLiteral("Vantrel")), QString());
        const QString launcher = QDir(desktop_).filePath(QStringLiteral("Vantrel.desktop"));
        // The launcher must be the only entry, so a leftover temporary file would fail here.
        QCOMPARE(treeOf(desktop_), QStringList{launcher});
        QVERIFY(QFileInfo(launcher).isExecutable());
        verifyValid(launcher);
        const Started started = launch(launcher);
        QCOMPARE(started.words, words);
        // The engine reads files relative to where it starts: its own folder.
        QCOMPARE(started.folder, QFileInfo(QFileInfo(engine_).path()).canonicalFilePath());
    }

    // The launcher says which site and database it synchronises, on one line of its own whatever
    // the path holds, and starts the engine in the engine's folder.
    void launcherNamesItsSiteAndStartsInTheEngineFolder_data() {
        // QFETCH requires the same type as the column, so these types must change together with
        // the ones fetched in the test.
        QTest::addColumn<qint32>("siteId");
        QTest::addColumn<qint16>("dbType");
        QTest::addColumn<QString>("databasePath");
        QTest::addColumn<QString>("comment");
        QTest::newRow("remote site")
            << 2 << Db::Remote << "/srv/Quintra/Eastern Branch.qnd"
            << "Comment=Vantrel synchronisation of site 2 (Remote), database /srv/Quintra/Eastern "
               "Branch.qnd";
        // The path holds one backslash and the Comment line must hold two, since a backslash
        // starts an escape in entry values.
        QTest::newRow("master, backslash and non-ASCII")
            << 1 << Db::Master << QString::fromUtf8("/srv/Zürich\\HQ.qnd")
            << QString::fromUtf8(
                   "Comment=Vantrel synchronisation of site 1 (Master), database "
                   "/srv/Zürich\\\\HQ.qnd");
        // The path holds real line breaks, which must be written as a backslash and an "n".
        // Written raw, they would make "Exec=/bin/false" a line of its own.
        QTest::newRow("line break in the path")
            << 3 << Db::Remote << "/srv/a\nExec=/bin/false\n.qnd"
            << "Comment=Vantrel synchronisation of site 3 (Remote), database "
               "/srv/a\\nExec=/bin/false\\n.qnd";
    }
    void launcherNamesItsSiteAndStartsInTheEngineFolder() {
        QFETCH(qint32, siteId);
        QFETCH(qint16, dbType);
        QFETCH(QString, databasePath);
        QFETCH(QString, comment);
        WizardSettings settings = settingsFor(QStringLiteral("/exit"));
        settings.SiteId = siteId;
        settings.DbType = dbType;
        settings.DatabasePath = databasePath;

        QCOMPARE(notMade(settings, QStringLiteral("Vantrel")), QString());
        const QString launcher = QDir(desktop_).filePath(QStringLiteral("Vantrel.desktop"));
        verifyValid(launcher);
        QFile file(launcher);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting into lines makes the checks below compare whole lines, so a comment that
        // continued on a second line would not match.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        QVERIFY2(lines.contains(comment), qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.contains("Path=" + QFileInfo(engine_).path()),
                 qPrintable(lines.join(u'\n')));
        // The pattern is applied to each line separately, so a second Exec line brought in by the
        // database path would be counted.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Exec="))).size(), 1);
    }

    void oddButHarmlessNamesAreKept_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameLine");  // as a reader of the entry finds it
        // Blanks at the ends are written as "\s" so that readers do not strip them; the one in the
        // middle stays as it is.
        QTest::newRow("blanks at the ends") << " Vantrel sync "
                                            << R"(Name=\sVantrel sync\s)";
        // Only the backslash is escaped here. A percent sign is doubled in the Exec line but stays
        // single in Name.
        QTest::newRow("backslash, percent, quote") << R"(Vantrel \ 100% "A")"
                                                   << R"(Name=Vantrel \\ 100% "A")";
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("Vantrel Zürich") << QString::fromUtf8("Name=Vantrel Zürich");
    }
    void oddButHarmlessNamesAreKept() {
        QFETCH(QString, name);
        QFETCH(QString, nameLine);
        QCOMPARE(notMade(settingsFor("/exit"), name), QString());
        // The file name carries the name unescaped; the escapes appear only inside the entry.
        const QString launcher = QDir(desktop_).filePath(name + ".desktop");
        QCOMPARE(treeOf(desktop_), QStringList{launcher});
        QFile entry(launcher);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(entry.readAll()).split(u'\n').contains(nameLine));
        verifyValid(launcher);
        QCOMPARE(launch(launcher).words, QStringList{"/exit"});
    }

    void namesThatWouldEscapeAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("hidden") << ".Vantrel";
        QTest::newRow("parent folder") << "../Vantrel";
        QTest::newRow("sub folder") << "sub/Vantrel";
        QTest::newRow("absolute") << under("elsewhere");
        // Joined from parts because a plain literal streamed into the column would end at the NUL.
        QTest::newRow("NUL") << QStringLiteral("Vantrel") + QChar(0) + QStringLiteral("x");
        QTest::newRow("newline") << "Vantrel\nExec=/bin/false";
        QTest::newRow("carriage return") << "Vantrel\r";
    }
    void namesThatWouldEscapeAreRefused() {
        QFETCH(QString, name);
        // With "sub" in place, "sub/Vantrel" could really be written, so its refusal must come
        // from the name and not from a missing folder.
        QVERIFY(QDir().mkpath(under("Desktop/sub")));
        // Taken over the whole temporary root, since "../Vantrel" and the absolute name would land
        // outside the desktop.
        const QStringList before = treeOf(root_.path());
        verifyRefused(notMade(settingsFor("/exit"), name));
        QCOMPARE(treeOf(root_.path()), before);
    }

    // A launcher's file name has at most 255 bytes: a longer name is refused before anything is
    // written, not when the launcher is moved into place after the reset.
    void nameLengths_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("made");
        // The suffix ".desktop" takes 8 bytes: 247 + 8 = 255 just fits, and 248 + 8 = 256 does
        // not. In the last row 124 letters of two UTF-8 bytes each also make 248 bytes, so
        // counting characters would wrongly accept it.
        QTest::newRow("longest") << QString(247, u'N') << true;
        QTest::newRow("one byte too long") << QString(248, u'N') << false;
        QTest::newRow("letters of two bytes") << QString(124, QChar(0xf6)) << false;
    }
    void nameLengths() {
        QFETCH(QString, name);
        QFETCH(bool, made);
        const QStringList before = treeOf(root_.path());
        // Set by the callback handed to CreateDesktopShortcut. It must have run when the shortcut
        // was made, and must not have run when the name is refused for its length.
        bool placing = false;
        try {
            CreateDesktopShortcut(settingsFor("/exit"), name, [&placing] { placing = true; });
            QVERIFY(made && placing);
            QCOMPARE(treeOf(desktop_), QStringList{QDir(desktop_).filePath(name + ".desktop")});
        } catch (const UserError& failure) {
            QVERIFY2(!made && failure.text().startsWith("The shortcut name is too long"),
                     qPrintable(failure.text()));
            QVERIFY(!placing);
            QCOMPARE(treeOf(root_.path()), before);
        }
    }

    void unwritableDesktopWritesNothing_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("a folder holds the name") << "folder";
        QTest::newRow("a link holds the name") << "link";
        QTest::newRow("desktop under a file") << "file";
    }
    void unwritableDesktopWritesNothing() {
        QFETCH(QString, obstacle);
        const QString launcher = under("Desktop/Vantrel.desktop");
        const QString outside = under("outside.desktop");
        QVERIFY(QDir().mkpath(under("Desktop")));
        if (obstacle == "read-only") {
            QVERIFY(QFile::setPermissions(under("Desktop"), QFile::ReadOwner | QFile::ExeOwner));
            // A user such as root can write regardless of the permission bits, so the obstacle
            // would not exist. The permissions are put back before the row is skipped.
            if (QFileInfo(under("Desktop")).isWritable()) {
                QFile::setPermissions(under("Desktop"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user may write to read-only folders");
            }
        } else if (obstacle == "folder") {
            QVERIFY(QDir().mkpath(launcher));
        } else if (obstacle == "link") {
            // The link leads to an empty file outside the desktop, so writing through the link
            // would make that file grow.
            QFile target(outside);
            QVERIFY(target.open(QIODevice::WriteOnly));
            QVERIFY(QFile::link(outside, launcher));
        } else {
            // A folder cannot be created below a plain file, so making the desktop folder has to
            // fail.
            QFile file(under("Desktop/plain"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            setDesktop(under("Desktop/plain/Desktop"));
        }
        // Taken after the obstacle is in place, so the comparison shows only what the refused call
        // changed.
        const QStringList before = treeOf(root_.path());

        verifyRefused(notMade(settingsFor("/exit"), "Vantrel"));
        QCOMPARE(treeOf(root_.path()), before);
        // treeOf compares paths, not contents, so the link's target is checked by size. In the
        // other rows the file is missing, and QFileInfo reports 0 for that as well.
        QCOMPARE(QFileInfo(outside).size(), 0);
    }

    void existingShortcutIsReplaced() {
        const QString launcher = under("Desktop/Vantrel.desktop");
        QVERIFY(QDir().mkpath(under("Desktop")));
        QFile old(launcher);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[Desktop Entry]\nType=Application\nName=Old\nExec=/bin/false\n");
        old.close();
        // The old launcher has no execute permission, so the isExecutable check below proves that
        // the replacement brings its own.
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

        QCOMPARE(notMade(settingsFor("/wait"), "Vantrel"), QString());
        QCOMPARE(treeOf(under("Desktop")), QStringList{launcher});
        QVERIFY(QFileInfo(launcher).isExecutable());
        verifyValid(launcher);
        // The old entry ran /bin/false, which records nothing, so receiving "/wait" shows that the
        // new contents are in use.
        QCOMPARE(launch(launcher).words, QStringList{"/wait"});
    }
};

QTEST_GUILESS_MAIN(DesktopShortcutTest)
#include "test_desktop_shortcut.moc"
