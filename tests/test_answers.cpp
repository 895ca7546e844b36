// The answers file and its run without a window: what it refuses and says, what a dry run shows
// and leaves alone, and the program itself run from a file with no display at all.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "AnswersFixture.h"
#include "FixtureDb.h"
#include "ProgramRun.h"
#include "TestDesktop.h"
#include "steps/AnswersRun.h"
#include "steps/TextDiff.h"

namespace {

// The status starts at -1, which no test here expects, so an outcome that was not filled in cannot
// pass for a success or a refusal.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
    QString settingsPath;  // the database path the run took, empty when no step ran
};

// Each call uses a fresh module, so nothing carries over from the run before. The database path is
// copied out of the module's settings after the run; it tells whether the first step got as far as
// taking its values.
Outcome runAnswers(const QString& path, bool dryRun) {
    QNSyncWinzardMod module;
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.status = Answers::runFile(module, path, dryRun, out, err);
    out.flush();
    err.flush();
    outcome.settingsPath = module.Settings.DatabasePath;
    return outcome;
}

// Runs the answers in `path`, which a step must refuse as said; an empty `message` is not compared.
void expectRefused(const QString& path, int page, const QString& key, const QString& message) {
    QNSyncWinzardMod module;
    // The guard releases the module's handles on every way out: after a refusal, when a comparison
    // returns early, and when QFAIL leaves because nothing was refused. The callers read the
    // database file right afterwards.
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    try {
        Answers::run(module, Answers::read(path));
        QFAIL("not refused");
    } catch (const Answers::StepFailed& failure) {
        // A refusal is compared by page, key and text. Other exception types are not caught here,
        // so this helper suits answers that can be read and are then refused by a step. A failed
        // comparison returns from this helper only; the caller goes on, with the failure recorded.
        QCOMPARE(failure.page(), page);
        QCOMPARE(failure.key(), key);
        if (!message.isEmpty()) {
            QCOMPARE(failure.text(), message);
        }
    }
}

using Edit = std::function<void(AnswersText&)>;
using MakeFile = std::function<QString(const QString& folder)>;

}  // namespace

// Test tables can hold only types known to Qt's meta-type system, and these two are std::function
// types. With them a row carries the change it makes as a function. The macro has to stand outside
// any namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(MakeFile)

class AnswersTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // init() removes this folder before every test row, so a check that it is absent speaks about
    // the current run alone.
    QString desktop_;
    // An empty file is enough here, since the tests need a path that exists and do not start it.
    QString engine_;
    QString syncFolder_;

    // Every call builds the database at the same path, so each test or row begins with the demo
    // site as the fixture defines it.
    FixtureDb remoteSite() const {
        return FixtureDb(dir_.filePath(QStringLiteral("remote.qnd")), demoSiteSql("remote"));
    }

    AnswersText answersFor(const FixtureDb& db) const { return {engine_, db.path(), syncFolder_}; }

    // All tests that use this path share one answers file, and each run of answers has to be
    // written before it is read. Some tests write once and then run the same file twice, which is
    // intended.
    QString answersPath() const { return dir_.filePath(QStringLiteral("site.ini")); }

private slots:
    void initTestCase();
    void init();
    void damagedFilesAreRefusedBeforeAnyDatabaseIsOpened_data();
    void damagedFilesAreRefusedBeforeAnyDatabaseIsOpened();
    void eachRefusalOfThePagesHasItsCounterpart_data();
    void eachRefusalOfThePagesHasItsCounterpart();
    void finishRefusalsHaveTheirCounterparts_data();
    void finishRefusalsHaveTheirCounterparts();
    void onlyARegularFileOfAtMost64MiBIsRead_data();
    void onlyARegularFileOfAtMost64MiBIsRead();
    void aWrittenFileReadsBackTheSame();
    void aDryRunShowsWhatWouldBeWrittenAndWritesNothing();
    void aDryRunSaysWhenTheShortcutCouldNotBeMade();
    void aDryRunsDiffIsOneOfWholeLines();
    void unifiedDiff_data();
    void unifiedDiff();
    void theProgramRunsAnswersWithoutADisplay_data();
    void theProgramRunsAnswersWithoutADisplay();
};

void AnswersTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // The test desktop is set up before any answers run, so shortcuts go into the temporary
    // folder. The path returned is the one the later checks look in.
    desktop_ = useTestDesktop(dir_.path(), dir_.filePath(QStringLiteral("Desktop")));
    engine_ = dir_.filePath(QStringLiteral("QNSync.exe"));
    QFile engine(engine_);
    QVERIFY(engine.open(QIODevice::WriteOnly));
    syncFolder_ = dir_.filePath(QStringLiteral("sync"));
    QVERIFY(QDir().mkpath(syncFolder_));
}

void AnswersTest::init() {
    // removeRecursively() also succeeds when the folder does not exist, so the first row and rows
    // that made no shortcut pass through here without special care.
    QVERIFY(QDir(desktop_).removeRecursively());
}

void AnswersTest::damagedFilesAreRefusedBeforeAnyDatabaseIsOpened_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("reason");

    QTest::newRow("unknown section") << Edit([](AnswersText& a) { a.insert("[Options]\nX = 1"); })
                                     << "line 33, [Options]: no such section.";
    QTest::newRow("unknown key") << Edit([](AnswersText& a) {
        a.insert("Seconds = 5", "[TimeSetup]");
    }) << "line 19, [TimeSetup] Seconds: no such key.";
    QTest::newRow("malformed line")
        << Edit([](AnswersText& a) { a.insert("Minutes 15", "[TimeSetup]"); })
        << "line 19: \"Minutes 15\" is neither a [section], a key = value line nor a comment.";
    QTest::newRow("key before any section")
        << Edit([](AnswersText& a) { a.insert("Wait = no", "; the demo"); })
        << "line 2: a key before the first [section].";
    QTest::newRow("key given twice")
        << Edit([](AnswersText& a) { a.insert("Exit = no", "Exit = yes"); })
        << "line 16, [IntervalSetup] Exit: given twice, first on line 15.";
    QTest::newRow("bad value") << Edit([](AnswersText& a) { a.set("AppVersion", "6"); })
                               << "line 6, [DatabaseSetup] AppVersion: \"6\" is none of \"4\", "
                                  "\"5\".";
    QTest::newRow("bad day") << Edit([](AnswersText& a) { a.set("Days", "Mon,Funday"); })
                             << "[IntervalSetup] Days: \"Funday\" is not one of "
                                "Sun,Mon,Tue,Wed,Thu,Fri,Sat, or is given twice.";
    QTest::newRow("hour given twice") << Edit([](AnswersText& a) { a.set("Hours", "8,8"); })
                                      << "[TimeSetup] Hours: \"8\" is not one of";
    // The date has the right form but February has no 30th, so this checks the calendar and not
    // just the pattern.
    QTest::newRow("bad date")
        << Edit([](AnswersText& a) { a.set("Reset", "02/30/2001 10:30am"); })
        << "line 31, [Completion] Reset: Reset last extract date: \"02/30/2001\" is not a date. "
           "Enter it as mm/dd/yyyy, e.g. 03/04/2001, or leave the field empty for no reset.";
    QTest::newRow("bad time") << Edit([](AnswersText& a) {
        a.set("Reset", "03/04/2001 25:00pm");
    }) << "[Completion] Reset: Reset last extract Time: \"25:00pm\" is not a time.";
    QTest::newRow("date without a time")
        << Edit([](AnswersText& a) { a.set("Reset", "03/04/2001"); })
        << "[Completion] Reset: \"03/04/2001\" is neither \"as found\", \"none\" nor a date and a "
           "time";
    QTest::newRow("missing required key") << Edit([](AnswersText& a) { a.remove("SyncUser"); })
                                          << "[DatabaseSetup] SyncUser: missing.";
    // Both keys of the section are taken out, and the message names the first of them.
    QTest::newRow("missing section")
        << Edit([](AnswersText& a) { a.remove("Hours").remove("Minutes"); })
        << "[TimeSetup] Hours: missing.";
    QTest::newRow("e-mail page for the network")
        << Edit([](AnswersText& a) { a.set("SyncVia", "Network"); })
        << "line 25, [EMailSetup]: the e-mail page is not shown for SyncVia = Network.";
    QTest::newRow("unclosed quote") << Edit([](AnswersText& a) { a.set("ShortcutName", "\"Van"); })
                                    << "[Completion] ShortcutName: a quoted value must end";
    // The value set for User.1 contains a line break, so the file gains a second line, User.HQ.
    // The part after the dot has to be a site number, and "HQ" is none.
    QTest::newRow("assignment of no site number")
        << Edit([](AnswersText& a) { a.set("User.1", "SYNCHQ\nUser.HQ = SYNCHQ"); })
        << "[EMailSetup] User.HQ: no such key.";
    // "01" and "1" are different keys as text but the same site as numbers. The duplicate has to
    // be found after the number is read; comparing the key texts would miss it.
    QTest::newRow("one site named twice")
        << Edit([](AnswersText& a) { a.insert("User.01 = SYNCEAST", "Address.1"); })
        << "line 29, [EMailSetup] User.01: names the same site as User.1 on line 27.";
    QTest::newRow("NUL in a value")
        << Edit([](AnswersText& a) { a.set("ShortcutName", QStringLiteral("Van") + QChar(0)); })
        << "line 32, [Completion] ShortcutName: a value cannot hold a NUL character.";
    QTest::newRow("NUL in a path")
        << Edit([](AnswersText& a) { a.set("ExePath", QStringLiteral("/opt/Q") + QChar(0)); })
        << "line 7, [DatabaseSetup] ExePath: a value cannot hold a NUL character.";
    // In Latin-1 the accented letter is the single byte E9. In UTF-8 that byte opens a sequence of
    // three, and the line end that follows cannot continue it, so the file is not valid UTF-8.
    QTest::newRow("not UTF-8") << Edit([](AnswersText& a) {
        a.set("ShortcutName", QStringLiteral("Caf\u00E9")).inLatin1();
    }) << "UTF-8";
}

void AnswersTest::damagedFilesAreRefusedBeforeAnyDatabaseIsOpened() {
    QFETCH(Edit, edit);
    QFETCH(QString, reason);
    const FixtureDb db = remoteSite();
    const QByteArray before = fileBytes(db.path());
    AnswersText answers = answersFor(db);
    edit(answers);

    // The same damaged file goes through a real run and a dry run, and both must refuse it alike:
    // status 1, a message that begins with the program's name and the file's path, and nothing on
    // standard output.
    for (const bool dryRun : {false, true}) {
        const Outcome outcome = runAnswers(answers.writeTo(answersPath()), dryRun);
        QCOMPARE(outcome.status, 1);
        QVERIFY2(outcome.err.startsWith("qnsyncsetup: " + answersPath()), qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(reason), qPrintable(outcome.err));
        QVERIFY(outcome.out.isEmpty());
        QVERIFY2(outcome.settingsPath.isEmpty(), "a step ran");
    }
    // The bytes of the database are compared, not its rows, so even a write that changed no value
    // but touched the file would show.
    QCOMPARE(fileBytes(db.path()), before);
    QVERIFY(!QDir(desktop_).exists());
}

void AnswersTest::eachRefusalOfThePagesHasItsCounterpart_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");

    QTest::newRow("no engine") << Edit([](AnswersText& a) { a.set("ExePath", ""); }) << 1
                               << "ExePath"
                               << "You must specify a Vantrel Path";
    QTest::newRow("an engine that is not there")
        << Edit([](AnswersText& a) { a.set("ExePath", "/nowhere/QNSync.exe"); }) << 1 << "ExePath"
        << "There is no file " + QDir::toNativeSeparators("/nowhere/QNSync.exe") + ".";
    QTest::newRow("a database that is not there")
        << Edit([](AnswersText& a) { a.set("DatabasePath", "/nowhere/remote.qnd"); }) << 1
        << "DatabasePath"
        << "There is no file " + QDir::toNativeSeparators("/nowhere/remote.qnd") + ".";
    QTest::newRow("no database") << Edit([](AnswersText& a) { a.set("DatabasePath", ""); }) << 1
                                 << "DatabasePath"
                                 << "You must specify a Quintra Database Path";
    QTest::newRow("no sync user") << Edit([](AnswersText& a) { a.set("SyncUser", ""); }) << 1
                                  << "SyncUser"
                                  << "You must specify a Sync User for this site";
    // SYNCHQ exists in the database but belongs to another site. The message lists the users that
    // would be accepted, so the row also pins their order.
    QTest::newRow("a user of another site")
        << Edit([](AnswersText& a) { a.set("SyncUser", "SYNCHQ"); }) << 1 << "SyncUser"
        << "\"SYNCHQ\" is not a user of site 2 in this database; its users are: SYNCEAST, Tom "
           "Baker.";
    QTest::newRow("no interval") << Edit([](AnswersText& a) { a.set("IntervalValue", ""); }) << 2
                                 << "IntervalValue"
                                 << "Sync Interval is required";
    QTest::newRow("no unit") << Edit([](AnswersText& a) { a.set("IntervalUnit", ""); }) << 2
                             << "IntervalUnit"
                             << "Sync Interval is required";
    QTest::newRow("unknown unit") << Edit([](AnswersText& a) { a.set("IntervalUnit", "Weeks"); })
                                  << 2 << "IntervalUnit"
                                  << "Sync Interval unit must be Minutes, Hours or Days";
    QTest::newRow("relative engine")
        << Edit([](AnswersText& a) { a.set("ExePath", "QNSync.exe"); }) << 1 << "ExePath"
        << "\"QNSync.exe\" is a relative path; give the full path.";
    QTest::newRow("relative database")
        << Edit([](AnswersText& a) { a.set("DatabasePath", "remote.qnd"); }) << 1 << "DatabasePath"
        << "\"remote.qnd\" is a relative path; give the full path.";
    QTest::newRow("relative sync folder")
        << Edit([](AnswersText& a) { a.set("SyncPath", "sync"); }) << 4 << "SyncPath"
        << "\"sync\" is a relative path; give the full path.";
    QTest::newRow("missing sync folder")
        << Edit([](AnswersText& a) { a.set("SyncPath", "/nowhere/at/all"); }) << 4 << "SyncPath"
        << "The folder /nowhere/at/all does not exist or cannot be read.";
    // The running test program serves as a file that surely exists and is not a folder. Its path
    // varies, so the message is left empty and expectRefused() skips that comparison; page and key
    // are still checked.
    QTest::newRow("sync folder that is a file")
        << Edit([](AnswersText& a) { a.set("SyncPath", QCoreApplication::applicationFilePath()); })
        << 4 << "SyncPath" << QString();
    QTest::newRow("no address") << Edit([](AnswersText& a) { a.remove("Address.1"); }) << 5
                                << "Address.1"
                                << "You must specify an email address";
    QTest::newRow("no user for the site")
        << Edit([](AnswersText& a) { a.set("User.1", ""); }) << 5 << "User.1"
        << "You must specify a sync user";
    // The edit adds two lines, a user and an address, so the entry for site 2 is complete and the
    // refusal can only be about the site. Site 2 is this database's own and not one of its
    // partners.
    QTest::newRow("a site that is no partner")
        << Edit([](AnswersText& a) { a.insert("User.2 = SYNCEAST\nAddress.2 = e@x", "Address.1"); })
        << 5 << "User.2"
        << "Site 2 is not among the partner sites in this database.";
}

// A refusal of pages 1 to 5 comes before anything is written: the file and the desktop stay.
void AnswersTest::eachRefusalOfThePagesHasItsCounterpart() {
    QFETCH(Edit, edit);
    QFETCH(int, page);
    QFETCH(QString, key);
    QFETCH(QString, message);
    const FixtureDb db = remoteSite();
    const QByteArray before = fileBytes(db.path());
    AnswersText answers = answersFor(db);
    edit(answers);
    // The refusal is checked twice. This call looks at the exception the steps throw; the run
    // below takes the same file through runFile() and looks at the text on standard error. For "no
    // engine" that text starts with "qnsyncsetup: page 1, [" and goes on with " ExePath:" and the
    // message on the next line.
    expectRefused(answers.writeTo(answersPath()), page, key, message);
    QCOMPARE(fileBytes(db.path()), before);
    QVERIFY(!QDir(desktop_).exists());

    const Outcome outcome = runAnswers(answersPath(), false);
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("qnsyncsetup: page %1, [").arg(page)),
             qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(u' ' + key + QStringLiteral(":\n") + message),
             qPrintable(outcome.err));
}

void AnswersTest::finishRefusalsHaveTheirCounterparts_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");  // %1: the database file

    // The name is captured by value because the edit runs later, in the test function, when this
    // function's parameter is long gone.
    const auto shortcutNamed = [](const QString& name) {
        return Edit([name](AnswersText& a) { a.set("ShortcutName", name); });
    };
    QTest::newRow("shortcut name with a slash")
        << shortcutNamed("a/b") << "ShortcutName"
        << "The desktop shortcut could not be made: A shortcut name cannot hold \"/\".";
    QTest::newRow("shortcut name up the tree")
        << shortcutNamed("../evil") << "ShortcutName"
        << "The desktop shortcut could not be made: A shortcut name cannot begin with \".\".";
    QTest::newRow("no shortcut name") << shortcutNamed("") << "ShortcutName"
                                      << "The desktop shortcut could not be made: The shortcut "
                                         "needs a name.";
    // The character U+0085 is a control character outside ASCII, so a check that looks only at
    // codes below 32 would let it through.
    QTest::newRow("shortcut name with a next-line character")
        << shortcutNamed(QStringLiteral("\"Van") + QChar(0x85) + u'"') << "ShortcutName"
        << "The desktop shortcut could not be made: A shortcut name cannot hold control "
           "characters.";
    // The file holds a backslash and an n inside quotes, which the reader turns into a real line
    // feed; the message shows it as <LF>. The key is empty because this refusal is about the
    // preferences as a whole and names no single answer.
    QTest::newRow("errors address that splits its line")
        << Edit([](AnswersText& a) { a.set("ErrorsTo", "\"ops@east\\nexample\""); }) << QString()
        << "The synchronisation settings of this site were not written into the preferences of "
           "user \"SYNCEAST\":\nThe address for error reports (EMail errors to) holds a line "
           "break or NUL character, which would split its line: \"ops@east<LF>example\". Correct "
           "it and try again.\n\nFile: %1";
}

// What Finish would refuse is refused before anything is written, the preferences that the pages
// write on page 6's arrival included; a dry run refuses it the same way, on standard error.
void AnswersTest::finishRefusalsHaveTheirCounterparts() {
    QFETCH(Edit, edit);
    QFETCH(QString, key);
    QFETCH(QString, message);
    const FixtureDb db = remoteSite();
    const QByteArray before = fileBytes(db.path());
    AnswersText answers = answersFor(db);
    edit(answers);
    // arg() puts the database path in place of %1 in the one message that has it; the shortcut
    // messages come through unchanged.
    expectRefused(answers.writeTo(answersPath()), 6, key, message.arg(db.path()));
    QCOMPARE(fileBytes(db.path()), before);
    // Here the desktop folder may exist as long as nothing is in it. The refusals of pages 1 to 5
    // are held to more: there the folder must not have been made at all.
    QVERIFY(QDir(desktop_).isEmpty());

    const Outcome dryRun = runAnswers(answersPath(), true);
    QCOMPARE(dryRun.status, 1);
    QVERIFY2(dryRun.err.contains(message.arg(db.path())), qPrintable(dryRun.err));
    // The report must not be begun and then broken off: when Finish would refuse, standard output
    // stays empty and the reason goes to standard error.
    QVERIFY2(dryRun.out.isEmpty(), qPrintable(dryRun.out));
}

void AnswersTest::onlyARegularFileOfAtMost64MiBIsRead_data() {
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<QString>("reason");

    // /dev/zero can be read without end, so the refusal has to come from the kind of file and not
    // from a count of bytes read.
    QTest::newRow("device") << MakeFile([](const QString&) { return QStringLiteral("/dev/zero"); })
                            << "/dev/zero: is not a regular file.";
    // With no writer a pipe would block its reader for ever.
    QTest::newRow("pipe without a writer") << MakeFile([](const QString& folder) {
        const QString path = folder + QStringLiteral("/pipe.ini");
        // An empty path tells the test that the file could not be made. The test then stops at its
        // first check and does not go on to report a misleading refusal.
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    }) << "pipe.ini: is not a regular file.";
    QTest::newRow("folder") << MakeFile([](const QString& folder) { return folder; })
                            << ": is not a regular file.";
    QTest::newRow("larger than 64 MiB") << MakeFile([](const QString& folder) {
        QFile file(folder + QStringLiteral("/large.ini"));
        // The file is 67,108,865 bytes long, one more than the 64 MiB allowed. resize() sets the
        // length without writing the bytes one by one, so the row stays quick.
        return file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1)
                   ? file.fileName()
                   : QString();
    }) << "large.ini: is larger than 64 MiB.";
}

// Through the program itself, so that a read that would block or run on is seen to end.
void AnswersTest::onlyARegularFileOfAtMost64MiBIsRead() {
    QFETCH(MakeFile, make);
    QFETCH(QString, reason);
    // The special files go into a folder of this row's own, which is removed at the end of the row
    // together with the large file and the pipe.
    QTemporaryDir folder;
    const QString path = make(folder.path());
    QVERIFY(!path.isEmpty());

    for (const QStringList& dryRun : {QStringList{}, QStringList{"--dry-run"}}) {
        const ProgramRun run = runWithoutDisplay(QStringList{"--answers", path} + dryRun);
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 1);
        // The reason has to end the output, with just a line break after it, so a second message
        // following the refusal would fail the check.
        QVERIFY2(run.err.startsWith("qnsyncsetup: ") && run.err.endsWith(reason + u'\n'),
                 qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
    QVERIFY(!QDir(desktop_).exists());
}

// The values are picked to strain the file format: backslashes, a leading and a trailing blank,
// quotes, an apostrophe and a tab. The days and hours sit at both ends of their ranges, 0 and 6,
// and 0 and 23. Written and read again, each has to come back unchanged.
void AnswersTest::aWrittenFileReadsBackTheSame() {
    Answers::File file;
    file.dbType = Db::Remote;
    file.osChoice = 0;
    file.syncVia = Via::EMail;
    file.appVersion = 4;
    file.exePath = QStringLiteral("C:\\Program Files\\Vantrel\\QNSync.exe");
    file.databasePath = QStringLiteral(" /data/\"quoted\" site.qnd");
    file.syncUser = QStringLiteral("Maria O'Neill");
    file.intervalValue = QStringLiteral("30");
    file.intervalUnit = QStringLiteral("Minutes");
    file.days = {0, 6};
    file.wait = true;
    file.hours = {0, 23};
    file.minuteOption = 3;
    file.syncPath = QStringLiteral("\\\\server\\sync\\");
    file.errorsTo = QStringLiteral("(none)");
    // Site 7 stands before site 3 so that a reader or writer that sorts by number is noticed. The
    // second entry has no address, which must survive as empty.
    file.assignments = {{7, QStringLiteral("SYNC7"), QStringLiteral("a@b")},
                        {3, QStringLiteral("Tom\tBaker"), {}}};
    file.reset = {Answers::Reset::Kind::Moment, QStringLiteral("3/4/2001"),
                  QStringLiteral("10:30am")};
    file.shortcutName = QStringLiteral("My Sync ");
    const QString path = dir_.filePath(QStringLiteral("written.ini"));

    Answers::write(path, file);
    const Answers::File read = Answers::read(path);

    QCOMPARE(Answers::text(read), Answers::text(file));
    // Equal text is not proof enough, because text() could drop the same detail from both sides.
    // The values with blanks, quotes and a tab are therefore also compared directly.
    QCOMPARE(read.databasePath, file.databasePath);
    QCOMPARE(read.shortcutName, file.shortcutName);
    QCOMPARE(read.assignments[1].user, file.assignments[1].user);
    QCOMPARE(read.assignments[0].siteId, 7);  // in the file's order
    QVERIFY(fileBytes(path).contains("DbType = Remote\n"));
    // A trailing blank would be lost or overlooked in a bare value, so the writer has to put this
    // one in quotes. The line above shows that a plain value stays without them.
    QVERIFY(fileBytes(path).contains("ShortcutName = \"My Sync \"\n"));
}

void AnswersTest::aDryRunShowsWhatWouldBeWrittenAndWritesNothing() {
    const FixtureDb db = remoteSite();
    const QByteArray before = fileBytes(db.path());
    // The time is given as 9:15am, and the report is expected to show it as 09:15am beside the
    // stored value, so the row also shows that the answer was parsed and not just copied.
    answersFor(db).set("Reset", "01/02/2003 9:15am").writeTo(answersPath());

    const Outcome outcome = runAnswers(answersPath(), true);

    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    QCOMPARE(fileBytes(db.path()), before);
    QVERIFY(!QDir(desktop_).exists());
    // These are the parts the report must contain, not the whole of it. The sync folder appears
    // with a backslash added at its end, although the answers give it without one. The engine's
    // command line is shown bare, while the shortcut's Exec line quotes the program and each
    // argument.
    const QString expected[] = {
        "Dry run: nothing was written to " + db.path(),
        "Preferences of user \"SYNCEAST\" (qn_users.Preferences):\n"
        "--- Preferences as stored\n+++ Preferences as they would be written\n",
        " [General]\n StartPage=Contacts\n+SyncPath=" + syncFolder_ +
            "\\\n+TransmitByEMail=1\n+ReceiveByEMail=1\n+EMailErrorsTo=ops@east.example\n"
            "+HQEMail=sync@hq.example\n \n [Tuning]\n",
        "site 1 \"Head Office\": 03/04/2001 10:31am -> 01/02/2003 09:15am\n",
        "Engine command line:\n" + engine_ + " /db=" + db.path() +
            " /user=SYNCEAST /interval=2h /exit /hours=8,17 /days=Mon,Fri /minutes=15\n",
        "Desktop shortcut " + desktop_ + "/Vantrel.desktop:\n[Desktop Entry]\n",
        "\nExec=\"" + engine_ + "\" \"/db=" + db.path() + "\" \"/user=SYNCEAST\"",
    };
    for (const QString& part : expected) {
        QVERIFY2(outcome.out.contains(part), qPrintable(outcome.out));
    }
}

void AnswersTest::aDryRunSaysWhenTheShortcutCouldNotBeMade() {
    const FixtureDb db = remoteSite();
    answersFor(db).set("ShortcutName", "a/b").writeTo(answersPath());

    const Outcome outcome = runAnswers(answersPath(), true);

    QCOMPARE(outcome.status, 1);
    // The whole of standard error is compared here, so the page, section and key before the
    // message are fixed too; the table of Finish refusals checks just that the message is
    // contained.
    QCOMPARE(outcome.err,
             "qnsyncsetup: page 6, [Completion] ShortcutName:\nThe desktop shortcut "
             "could not be made: A shortcut name cannot hold \"/\".\n");
    QVERIFY2(outcome.out.isEmpty(), qPrintable(outcome.out));
}

// A stored line that holds an LF alone is shown as the two lines a reader of the diff sees, each
// with its mark, and a line that only loses its trailing blanks is shown as changed.
void AnswersTest::aDryRunsDiffIsOneOfWholeLines() {
    const FixtureDb db = remoteSite();
    // The stored text has two blanks after "Contacts" and a lone LF inside the Note value, while
    // its other lines end in CR LF. The first must show up as a changed line, the second as two
    // unchanged ones.
    db.exec(QStringLiteral("UPDATE qn_users SET Preferences = ? WHERE Name = 'SYNCEAST'"),
            {QStringLiteral("[General]\r\nStartPage=Contacts  \r\nNote=one\ntwo\r\n\r\n[Tuning]\r\n"
                            "CacheSize=256\r\n\r\n[Word Processing]\r\nEditor=Internal\r\n\r\n"
                            "[End]\r\n")});
    answersFor(db).writeTo(answersPath());

    const Outcome outcome = runAnswers(answersPath(), true);

    QCOMPARE(outcome.status, 0);
    const qsizetype start = outcome.out.indexOf("--- Preferences as stored\n");
    const qsizetype end = outcome.out.indexOf("\n\nLast synchronisation");
    // The diff is cut out of the report between its first header and the blank line before the
    // synchronisation dates. Without this check a missing marker would give a position of -1 and
    // the loop below would look at the wrong text.
    QVERIFY(start >= 0 && end > start);
    const QStringList lines = outcome.out.mid(start, end - start).split(u'\n');
    // The first two lines are the --- and +++ headers. Every other line must start with a blank, a
    // plus, a minus or a hunk header; a stored line feed printed as it is would leave a line
    // without a mark.
    for (const QString& line : lines.mid(2)) {
        QVERIFY2(line.startsWith(u' ') || line.startsWith(u'+') || line.startsWith(u'-') ||
                     line.startsWith(QStringLiteral("@@ ")),
                 qPrintable(line));
    }
    QVERIFY2(outcome.out.contains("-StartPage=Contacts  \n+StartPage=Contacts\n Note=one\n two\n"),
             qPrintable(outcome.out));
}

using Kept = QList<qsizetype>;

// The kept list has one number for each line of the new text: the index of the old line it came
// from, or -1 for a line that was set anew. For a line inserted before ten old ones it is -1, 0, 1
// and so on up to 9, eleven numbers in all.
void AnswersTest::unifiedDiff_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<Kept>("kept");
    QTest::addColumn<QString>("diff");

    const QStringList ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const Kept allTen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const QString head = "--- a\n+++ b\n";
    QTest::newRow("same") << ten << ten << allTen << QString();
    QTest::newRow("both empty") << QStringList{} << QStringList{} << Kept{} << QString();
    QStringList changed = ten;
    changed[4] = "five";
    QTest::newRow("one line changed")
        << ten << changed << Kept{0, 1, 2, 3, -1, 5, 6, 7, 8, 9}
        << head + "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n";
    QTest::newRow("inserted first") << ten << QStringList{"0"} + ten << Kept{-1} + allTen
                                    << head + "@@ -1,3 +1,4 @@\n+0\n 1\n 2\n 3\n";
    QTest::newRow("removed last") << ten << ten.mid(0, 9) << allTen.mid(0, 9)
                                  << head + "@@ -7,4 +7,3 @@\n 7\n 8\n 9\n-10\n";
    // An empty side is written as start 0 and length 0, as the unified format has it.
    QTest::newRow("from nothing") << QStringList{} << QStringList{"a", "b"} << Kept{-1, -1}
                                  << head + "@@ -0,0 +1,2 @@\n+a\n+b\n";
    QStringList apart = ten + QStringList{"11", "12"};
    apart[0] = "one";
    apart[11] = "twelve";
    QTest::newRow("two hunks")
        << ten + QStringList{"11", "12"} << apart << Kept{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}
        << head +
               "@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n@@ -9,4 +9,4 @@\n 9\n 10\n 11\n-12\n"
               "+twelve\n";
    // The third line is marked as set anew but has the same text as before, so nothing may be
    // shown. The next row is the reverse: a line marked as kept whose text differs must appear as
    // changed. The marks alone do not decide; the texts are compared too.
    QTest::newRow("a line set to its own text")
        << ten << ten << Kept{0, 1, -1, 3, 4, 5, 6, 7, 8, 9} << QString();
    QTest::newRow("a kept line that lost its trailing blanks")
        << QStringList{"a  ", "b"} << QStringList{"a", "b"} << Kept{0, 1}
        << head + "@@ -1,2 +1,2 @@\n-a  \n+a\n b\n";
    // Every line of the diff begins with its mark, also the one after a lone LF.
    QTest::newRow("a line with a lone LF")
        << QStringList{"a", "b\nc"} << QStringList{"a", "x\ny"} << Kept{0, -1}
        << head + "@@ -1,3 +1,3 @@\n a\n-b\n-c\n+x\n+y\n";
}

void AnswersTest::unifiedDiff() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(Kept, kept);
    QFETCH(QString, diff);
    // The views point into the lists and own no text. The fetched lists live until the end of the
    // test, so the views stay valid through the call.
    const auto views = [](const QStringList& lines) {
        return QList<QStringView>(lines.cbegin(), lines.cend());
    };
    // The leading :: is needed because this test slot has the same name as the function under test
    // and would hide it.
    QCOMPARE(::unifiedDiff(views(before), views(after), kept, "a", "b"), diff);
}

void AnswersTest::theProgramRunsAnswersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");
    QTest::addColumn<bool>("writes");

    QTest::newRow("dry run") << QStringList{"--dry-run"} << 0 << "Dry run: nothing was written"
                             << QString() << false;
    QTest::newRow("run") << QStringList{} << 0 << " is set up from " << QString() << true;
    // The two options exclude each other: with answers from a file there are no choices made in
    // the pages to save. The program ends with 2 here, apart from the 1 it gives for answers it
    // refuses.
    QTest::newRow("answers are not saved from answers")
        << QStringList{"--save-answers", "again.ini"} << 2 << QString()
        << "--save-answers keeps the choices made in the pages" << false;
}

// The built program, with every way to a display taken away.
void AnswersTest::theProgramRunsAnswersWithoutADisplay() {
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    QFETCH(bool, writes);
    const FixtureDb db = remoteSite();
    const QByteArray before = fileBytes(db.path());
    const QString answers = answersFor(db).writeTo(answersPath());

    const ProgramRun run = runWithoutDisplay(QStringList{"--answers", answers} + options);
    QVERIFY(run.finished);
    // A crash can leave any exit code behind, so the way the program ended is checked before its
    // code.
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
    // Every text contains the empty string, so a row that leaves this column empty makes no claim
    // about that stream.
    QVERIFY2(run.out.contains(stdoutHas), qPrintable(run.out));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    // The comparison works in both directions: the real run has to change the database, and the
    // other two must leave every byte alone. The shortcut's presence follows the same flag.
    QCOMPARE(fileBytes(db.path()) != before, writes);
    QCOMPARE(QFile::exists(QDir(desktop_).filePath("Vantrel.desktop")), writes);
}

// This main function creates a QCoreApplication and no GUI application, so the answers code called
// in this process also has to do without one.
QTEST_GUILESS_MAIN(AnswersTest)
#include "test_answers.moc"
