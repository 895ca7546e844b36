// A walk through the real pages that keeps its choices in an answers file, and a run of that file
// without a window on the database as it was before the walk: the same rows and values, and the
// same shortcut byte for byte.
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "AnswersFixture.h"
#include "FixtureDb.h"
#include "PageWalk.h"
#include "TestDesktop.h"
#include "WizardHarness.h"
#include "pages/QNSyncSetup6.h"
#include "steps/AnswersRun.h"

namespace {

// Overwrites the file in place and cuts off what was longer. A failed check here marks the test as
// failed but returns from this function alone, so the caller still goes on.
void restore(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What a setup leaves, apart from the Time_Stamp of the rows it wrote.
struct Left {
    // Plain copies of the values, so the walk's result survives when the database is put back for
    // the second run.
    QList<QVariantList> users;
    QList<QVariantList> sites;
    QByteArray shortcut;
};

// The ORDER BY gives both results the same order, so a plain comparison of the lists is enough.
Left leftIn(const FixtureDb& db, const QString& shortcut) {
    return {db.rows(QStringLiteral("SELECT Name, Preferences FROM qn_users ORDER BY UserID")),
            db.rows(QStringLiteral("SELECT SiteID, LastSync FROM qn_site ORDER BY SiteID")),
            fileBytes(shortcut)};
}

// A master whose North site has no LastSync, and whose user list has a name with a quote.
const char* const OwnMaster = R"SQL(
INSERT INTO quintra (SyncType, SiteID) VALUES ('M', 1);
INSERT INTO qn_site (SiteID, Name, ShortName, StartingID, LastSync, Time_Stamp) VALUES
    (1, 'Head Office', 'HQ', 1, 36950.5, 36950.5),
    (2, 'Eastern Branch', 'East', 1000001, 36953.25, 36953.25),
    (4, 'Northern Branch', 'North', 3000001, NULL, 0);
INSERT INTO qn_users (Name, SiteID, EmailAddress, Preferences) VALUES
    ('Maria O''Neill', 1, 'maria@hq.example', '[General]' || char(13, 10) || '[End]'),
    ('SYNCEAST', 2, 'sync@east.example', NULL),
    ('SYNCNORTH', 4, 'north@example.org', NULL);
)SQL";

}  // namespace

Q_DECLARE_METATYPE(WalkChoices)

class AnswersWalkTest : public QObject {
    Q_OBJECT

private:
    // Holds the database, the answers file, the engine and the desktop, and is removed with the
    // test object.
    QTemporaryDir dir_;
    QString desktop_;
    QString engine_;

    QString answersPath() const { return dir_.filePath(QStringLiteral("saved.ini")); }

    // The real pages.
    WizardFlow::PageMakers pages() const {
        // The list counts from 0, so makers[5] is page 6. It is the one page replaced, to point it
        // at a notice file inside the test's folder; the others stay as wizardPages() gives them.
        // The maker keeps `this`, so it must not be used after the test object is gone.
        WizardFlow::PageMakers makers = wizardPages();
        makers[5].make = [this](const WizardContext& context) {
            return new QNSyncSetup6(context, dir_.filePath(QStringLiteral("Notice.txt")));
        };
        return makers;
    }

private slots:
    void initTestCase();
    void init();
    void theSavedAnswersSetTheSiteUpAsTheWalkDid_data();
    void theSavedAnswersSetTheSiteUpAsTheWalkDid();
    void aFileThatCannotBeSavedStopsFinishBeforeItWrites_data();
    void aFileThatCannotBeSavedStopsFinishBeforeItWrites();
    void aFinishRefusedForItsResetSavesNoAnswers();
};

// Runs once, before the first test. The working folder is changed for the whole process, so a
// relative path used later would start from the sync folder.
void AnswersWalkTest::initTestCase() {
    QVERIFY(dir_.isValid());
    desktop_ = useTestDesktop(dir_.path(), dir_.filePath(QStringLiteral("Desktop")));
    // Page 4's folder list starts in the working folder, which becomes the sync folder.
    const QString sync = dir_.filePath(QStringLiteral("sync folder"));
    QVERIFY(QDir().mkpath(sync));
    QVERIFY(QDir::setCurrent(sync));
    engine_ = dir_.filePath(QStringLiteral("QNSync.exe"));
    // Opening for writing creates the file, and it stays empty: a file by that name is enough
    // here, as the tests do not run it.
    QFile engine(engine_);
    QVERIFY(engine.open(QIODevice::WriteOnly));
}

// Runs before each row, so a shortcut made by an earlier row cannot stand in for one this row
// failed to make.
void AnswersWalkTest::init() {
    QVERIFY(QDir(desktop_).removeRecursively());
}

// Each row gives a database, the choices made on the pages and some lines the saved file must
// hold, in the file's own spelling. The lines show that a choice was kept as intended, which equal
// results alone would not.
void AnswersWalkTest::theSavedAnswersSetTheSiteUpAsTheWalkDid_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<WalkChoices>("choices");
    QTest::addColumn<QStringList>("savedHas");

    // The base of several rows below, which copy it and change what they are about. It names
    // neither a database type nor a reset, and both are then saved as "as found".
    WalkChoices demoRemote{.versionFive = true,
                           .syncVia = Via::EMail,
                           .user = "SYNCEAST",
                           .days = {1, 2, 3, 4, 5},
                           .hours = {8, 12, 17},
                           .assignments = {{0, "SYNCHQ"}},
                           .errorsTo = "ops@east.example"};
    QTest::newRow("demo remote, e-mail, version 5, reset as found")
        << demoSiteSql("remote") << demoRemote
        << QStringList{"DbType = as found", "Reset = as found", "User.1 = SYNCHQ"};

    // The date is typed without leading zeros and is saved just as typed, not in a padded form.
    WalkChoices demoMaster{.syncVia = Via::Network,
                           .user = "SYNCHQ",
                           .closeWhenDone = true,
                           .wait = true,
                           .minuteOption = 2,
                           .reset = {{"1/2/2003", "9:15am"}},
                           .shortcutName = "Sync HQ"};
    QTest::newRow("demo master, network, version 4, reset typed")
        << demoSiteSql("master") << demoMaster
        << QStringList{"AppVersion = 4", "Reset = 1/2/2003 9:15am", "ShortcutName = Sync HQ"};

    WalkChoices remoteNoReset = demoRemote;
    remoteNoReset.syncVia = Via::Network;
    remoteNoReset.versionFive = false;
    // Two empty texts mean that the fields were cleared, which is saved as "none". Leaving `reset`
    // unset means that they were not touched, which is saved as "as found".
    remoteNoReset.reset = {{"", ""}};
    // 03/04/2001 is the day the demo site already has, so the time is all that differs. A save
    // that looked at the date alone would take this for "as found".
    WalkChoices timeAlone = demoRemote;
    timeAlone.reset = {{"03/04/2001", "11:45am"}};
    QTest::newRow("demo remote, the reset's time alone changed")
        << demoSiteSql("remote") << timeAlone << QStringList{"Reset = 03/04/2001 11:45am"};

    QTest::newRow("demo remote, network, no reset")
        << demoSiteSql("remote") << remoteNoReset << QStringList{"Reset = none"};

    // The assignments count rows in the partner list, while the file's keys use site numbers: row
    // 0 is site 2 and row 1 is site 4. They are made in reverse order here, so a mix-up of row,
    // order and site would show. The user's name has a quote in it.
    WalkChoices ownMaster{.versionFive = true,
                          .syncVia = Via::EMail,
                          .user = "Maria O'Neill",
                          .days = {0, 6},
                          .minuteOption = 3,
                          .assignments = {{1, "SYNCNORTH"}, {0, "SYNCEAST"}}};
    QTest::newRow("master with a site never synchronised, e-mail, no errors address")
        << QString::fromUtf8(OwnMaster) << ownMaster
        << QStringList{"ErrorsTo = (none)", "User.2 = SYNCEAST", "User.4 = SYNCNORTH",
                       "Reset = as found"};

    // The assignments are cleared along with the change of type, since the remote's choice of
    // SYNCHQ belongs to the other kind of setup.
    WalkChoices typedAsMaster = demoRemote;
    typedAsMaster.dbType = Db::Master;
    typedAsMaster.assignments = {};
    QTest::newRow("remote database set up as a master")
        << demoSiteSql("remote") << typedAsMaster << QStringList{"DbType = Master"};
}

// Walks the pages, notes what they left, puts the database back byte for byte and runs the saved
// answers on it. The two results must be equal, so an answer lost or changed while saving or
// reading shows up as a difference.
void AnswersWalkTest::theSavedAnswersSetTheSiteUpAsTheWalkDid() {
    QFETCH(QString, sql);
    QFETCH(WalkChoices, choices);
    QFETCH(QStringList, savedHas);
    const FixtureDb db(dir_.filePath(QStringLiteral("site.qnd")), sql);
    const QByteArray pristine = fileBytes(db.path());
    choices.engine = engine_;
    choices.database = db.path();
    // Without a name of its own the shortcut is called Vantrel, so its file is Vantrel.desktop;
    // "Sync HQ" gives Sync HQ.desktop.
    const QString shortcut = QDir(desktop_).filePath(
        (choices.shortcutName.isEmpty() ? QStringLiteral("Vantrel") : choices.shortcutName) +
        QStringLiteral(".desktop"));
    // A file left by the row before would otherwise hide a walk that saved nothing.
    QFile::remove(answersPath());

    {
        // The harness lives in a block of its own, so its pages are gone before the database is
        // read and then overwritten.
        WizardHarness harness(pages(), Answers::saveTo(answersPath()));
        walkToFinish(harness, choices);
        QVERIFY2(harness.prompt.messages.isEmpty(),
                 qPrintable(harness.prompt.messageTexts().join(u'\n')));
        QCOMPARE(harness.ends, 1);
    }
    const Left walked = leftIn(db, shortcut);
    QVERIFY(!walked.shortcut.isEmpty());
    // The walk must have changed something. If it had not, a second run that did nothing would
    // count as equal.
    QVERIFY(fileBytes(db.path()) != pristine);
    const QString saved = QString::fromUtf8(fileBytes(answersPath()));
    for (const QString& line : savedHas) {
        // The line end on both sides makes this a match of the whole line, so "AppVersion = 4"
        // would not be found within "AppVersion = 40".
        QVERIFY2(saved.contains(u'\n' + line + u'\n'), qPrintable(saved));
    }

    restore(db.path(), pristine);
    QVERIFY(QDir(desktop_).removeRecursively());
    QNSyncWinzardMod module;
    // A fixed moment far from that of the walk: if a compared value came from the clock and not
    // from the answers, the two results would differ.
    module.now = [] { return QDateTime(QDate(2030, 1, 1), QTime(1, 2)); };
    Answers::run(module, Answers::read(answersPath()));
    // Called before the rows are read back, so the module no longer holds what it had open.
    module.releaseHandles();

    const Left replayed = leftIn(db, shortcut);
    QCOMPARE(replayed.users, walked.users);
    QCOMPARE(replayed.sites, walked.sites);
    QCOMPARE(replayed.shortcut, walked.shortcut);
}

namespace {

// Saves the answers as `save` would, with no file allowed to grow past `bytes`: a full disk.
Completion::SaveChoices onFullDisk(Completion::SaveChoices save, rlim_t bytes) {
    // Takes `save` over and returns a function of the same shape, so the wizard can be given it in
    // place of the real one. The limit holds for the whole process, hence it is set around this
    // one call and not around the walk, whose other writes must succeed.
    return [save = std::move(save), bytes](QNSyncWinzardMod& module,
                                           const Completion::Choices& choices) {
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // Lowers the soft limit and keeps the hard one, as an ordinary process may not raise its
        // hard limit again.
        const rlimit full{bytes, before.rlim_max};
        // A write past the limit sends SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error, as it would on a full disk. It must be ignored before
        // the limit is set.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        // Puts the limit and then the signal back on the way out, also when `save` throws, so the
        // files written after it are not held to the limit.
        const auto restore = qScopeGuard([&] {
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, oldSignal);
        });
        save(module, choices);
    };
}

}  // namespace

// The two rows fail at different moments: in the first the file cannot be created at all, in the
// second it can be opened but not filled.
void AnswersWalkTest::aFileThatCannotBeSavedStopsFinishBeforeItWrites_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("no such folder") << "no such folder/saved.ini" << false;
    QTest::newRow("full disk") << "saved.ini" << true;
}

// The answers are written before anything else of Finish: when they cannot be, nothing is reset
// and no shortcut is made, the page says so, and an older file stays whole.
void AnswersWalkTest::aFileThatCannotBeSavedStopsFinishBeforeItWrites() {
    QFETCH(QString, name);
    QFETCH(bool, fullDisk);
    const FixtureDb db(dir_.filePath(QStringLiteral("site.qnd")), demoSiteSql("remote"));
    const QString sites = QStringLiteral("SELECT SiteID, LastSync, Time_Stamp FROM qn_site");
    const QList<QVariantList> before = db.rows(sites);
    const QString unwritable = dir_.filePath(name);
    const QByteArray older = "; the answers of an earlier walk\n";
    // The limit is this older text's own length, 33 bytes, so the text itself fits and a longer
    // set of answers does not.
    if (fullDisk) {
        restore(unwritable, older);
    }
    Completion::SaveChoices save = Answers::saveTo(unwritable);
    WizardHarness harness(wizardPages(),
                          fullDisk ? onFullDisk(std::move(save), older.size()) : save);

    walkToFinish(harness, {.engine = engine_,
                           .database = db.path(),
                           .user = "SYNCEAST",
                           .reset = {{"1/2/2003", "9:15am"}}});

    // The wizard must not have ended: Finish was refused, and one message told the user so.
    QCOMPARE(harness.ends, 0);
    QCOMPARE(harness.prompt.messages.size(), 1);
    const QString message = harness.prompt.messages[0].text;
    QVERIFY2(message.startsWith("The answers file was not written: "), qPrintable(message));
    QVERIFY2(
        message.contains("\n\nNothing was reset and no shortcut was made.\n\nFile: " + unwritable),
        qPrintable(message));
    // Time_Stamp is among the columns, so a row written again with the same LastSync would be
    // noticed too.
    QCOMPARE(db.rows(sites), before);
    QVERIFY(QDir(desktop_).isEmpty());
    if (fullDisk) {
        QCOMPARE(fileBytes(unwritable), older);
        // The pattern also catches names that begin with saved.ini and go on, so a half-written
        // file left beside the old one would be found.
        QCOMPARE(QDir(dir_.path()).entryList({"saved.ini*"}, QDir::Files | QDir::Hidden),
                 QStringList{"saved.ini"});
    }
}

// The answers hold what Finish takes: a Finish refused for a reset date that does not read
// leaves no answers file, as it leaves the database and the desktop.
void AnswersWalkTest::aFinishRefusedForItsResetSavesNoAnswers() {
    const FixtureDb db(dir_.filePath(QStringLiteral("site.qnd")), demoSiteSql("remote"));
    const QString sites = QStringLiteral("SELECT SiteID, LastSync, Time_Stamp FROM qn_site");
    const QList<QVariantList> before = db.rows(sites);
    // Needed because the test of saved answers writes to this same path, and its last file would
    // fail the check below.
    QFile::remove(answersPath());
    WizardHarness harness(pages(), Answers::saveTo(answersPath()));

    // 30 February does not exist, so the date fails to read although its form is right; the time
    // beside it is good.
    walkToFinish(harness, {.engine = engine_,
                           .database = db.path(),
                           .user = "SYNCEAST",
                           .reset = {{"02/30/2001", "9:15am"}}});

    QCOMPARE(harness.ends, 0);
    QCOMPARE(harness.prompt.messages.size(), 1);
    QVERIFY(!QFile::exists(answersPath()));
    QCOMPARE(db.rows(sites), before);
    QVERIFY(QDir(desktop_).isEmpty());
}

// Supplies main() with the application object that the pages need before the first of them is
// made.
QTEST_MAIN(AnswersWalkTest)
#include "test_answers_walk.moc"
