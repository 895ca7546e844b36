// The wizard from page 1 to its end, through the real pages offscreen, on fixture databases:
// what it leaves in the database file and on the desktop.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "TestDesktop.h"
#include "UserInput.h"
#include "WizardHarness.h"
#include "pages/QNSyncSetup6.h"
#include "wizard/NoteView.h"

namespace {

// Drives the wizard by clicks and typing against a small SQL-built database, then compares the
// stored preferences, the site rows and the desktop shortcut with exact expected values. Each test
// creates a database, a WizardHarness over the pages from pages(), and a Walk that works the
// controls in page order. Preferences are written on arrival at page 6, whereas the LastSync reset
// and the shortcut follow only from Command1 there; the tests check these two moments separately.
// The tests share one temporary folder, a sync folder that is also the working directory, and a
// desktop folder that init() clears before each of them.
const QString remoteSite = packageSql("R", 2) +
                           sitesSql({{1, "Head Office", "HQ", 1, 36950.5, 36950.5},
                                     {2, "Eastern Branch", "East", 1000001, 36953.25, 36953.25}}) +
                           usersSql({{"SYNCHQ", 1, "sync@hq.example", {}, 1.5},
                                     {"SYNCEAST", 2, "sync@east.example", {}, 2.5},
                                     {"Tom Baker", 2, "tom@east.example", {}, 3.5}});

// West has the newest LastSync of the remote sites; North has none.
const QString MasterSite = packageSql("M", 1) +
                           sitesSql({{1, "Head Office", "HQ", 1, 36950.5, 36950.5},
                                     {2, "Eastern Branch", "East", 1000001, 36953.25, 36953.25},
                                     {3, "Western Branch", "West", 2000001, 36954.4375, 36954.4375},
                                     {4, "Northern Branch", "North", 3000001, {}, 0}}) +
                           usersSql({{"SYNCHQ", 1, "sync@hq.example", {}, 1.5},
                                     {"Maria O'Neill", 1, "maria@hq.example", {}, 2.5},
                                     {"SYNCEAST", 2, "sync@east.example", {}, 3.5},
                                     {"SYNCWEST", 3, "sync@west.example", {}, 4.5},
                                     {"SYNCNORTH", 4, {}, {}, 5.5}});

// database() gives this text to every user in the fixture. The wizard's additions must land inside
// the right sections, with the lines already there and the [End] marker kept, so the tests compare
// the whole text and not single keys.
const QStringList StoredPreferences = {"[General]",         "StartPage=Contacts", "",
                                       "[Tuning]",          "CacheSize=256",      "",
                                       "[Word Processing]", "Editor=Internal",    "[End]"};

// Day 36954 is 4 March 2001, and 0.43819 of a day is 10:31:00 to five decimals, so the expected
// stamp carries the clock's minute but not its 59 seconds.
const double ClockStamp = 36954.43819;  // the harness's clock, 4 March 2001 10:31:59

// The fixed order lets a test compare the result with a literal list of rows, the site itself
// included.
const QString SiteRows =
    QStringLiteral("SELECT SiteID, LastSync, Time_Stamp FROM qn_site ORDER BY SiteID");
// Ordering by UserID keeps the fixture's order, so a test can address users by index: in the
// remote fixture 0 is SYNCHQ, 1 SYNCEAST and 2 Tom Baker.
const QString UserRows =
    QStringLiteral("SELECT Name, Preferences, Time_Stamp FROM qn_users ORDER BY UserID");

// Searches rows already fetched, where column 0 is the key, and takes the first match. An unknown
// key or a column past the end gives an empty string, which then fails the comparison in the test.
QString field(const QList<QVariantList>& rows, const QString& key, int column) {
    for (const QVariantList& row : rows) {
        if (row.value(0).toString() == key) {
            return row.value(column).toString();
        }
    }
    return {};
}

// Reads the database afresh at each call. SQL cannot bind a column name, so it is put into the
// statement text, while the user's name is bound and may contain a quote, as Maria O'Neill's does.
QVariant userField(const FixtureDb& db, const QString& name, const QString& field) {
    return db.scalar(QStringLiteral("SELECT %1 FROM qn_users WHERE Name = ?").arg(field), {name});
}

// One user's walk through the wizard; every step clicks and types on the page that is shown.
class Walk {
public:
    // Walk keeps only a reference, so the harness must outlive it. Having no state of its own, a
    // second Walk over the same harness simply carries on from the page now shown.
    explicit Walk(WizardHarness& harness) : h_(harness) {}

    template <class T>
    T* on(int page, const QString& name) const {
        // In builds with Qt's assertions on, a control that is missing stops the run here and is
        // named, before anything uses the pointer.
        T* control = h_.control<T>(page, name);
        Q_ASSERT_X(control, "Walk::On", qPrintable(name));
        return control;
    }

    // QCOMPARE by default returns only from the function it stands in. A wrong page is recorded as
    // a failure, but the calling step still goes on to its clicks.
    void at(int page) const { QCOMPARE(h_.flow.current()->number(), page); }

    // Page 1: transport, engine, database and sync user; then Next.
    void databaseSetup(qint16 syncVia, const QString& engine, const QString& database,
                       const QString& user) const {
        at(1);
        h_.click(1, QStringLiteral("Option3(%1)").arg(syncVia));
        // The answer is given before the click because the click is what asks for a file. Engine
        // and database each need their own answer, in this order, and the user is picked last
        // because the names belong to the chosen database.
        h_.prompt.chooseNextFile(engine);
        h_.click(1, QStringLiteral("Command5"));
        h_.prompt.chooseNextFile(database);
        h_.click(1, QStringLiteral("Command4"));
        pickEntry(on<QComboBox>(1, QStringLiteral("Combo1")), user);
        h_.click(1, QStringLiteral("Command2"));
    }

    // Page 2: the interval as shown, the given days (0 Sun to 6 Sat); then Next.
    void intervalSetup(const QList<int>& days) const {
        at(2);
        // The index is the day number, so 1 to 5 become /days=Mon,Tue,Wed,Thu,Fri in the command
        // line. With an empty list nothing is clicked and the line has no /days switch.
        for (int day : days) {
            h_.click(2, QStringLiteral("Check1(%1)").arg(day));
        }
        h_.click(2, QStringLiteral("Command2"));
    }

    // Page 3: the given hours, the minutes as shown; then Next.
    void timeSetup(const QList<int>& hours) const {
        at(3);
        // The index is the hour on a 24-hour clock. As with the days, an empty list leaves the
        // /hours switch out of the command line.
        for (int hour : hours) {
            h_.click(3, QStringLiteral("Check2(%1)").arg(hour));
        }
        h_.click(3, QStringLiteral("Command2"));
    }

    // Page 4: the folder as shown; then Next.
    void networkSetup() const {
        at(4);
        // The transport chosen on page 1 decides where this leads: to page 5 for e-mail, straight
        // to page 6 for the network.
        h_.click(4, QStringLiteral("Command2"));
    }

    // Page 5: chooses the site in row `row`, picks the user (whose address follows) and adds.
    void assign(int row, const QString& user) const {
        at(5);
        auto* list = on<QListWidget>(5, QStringLiteral("List1"));
        QListWidgetItem* item = list->item(row);
        QVERIFY(item);
        // visualItemRect() is in viewport coordinates, so a row that is scrolled out of sight
        // would be clicked outside the viewport and not be selected. This matters for row 2499 in
        // the test with many sites.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        pickEntry(on<QComboBox>(5, QStringLiteral("Combo2")), user);
        h_.click(5, QStringLiteral("Command4"));
    }

    // The address ends up as EMailErrorsTo in the preferences. A walk that skips this step gets
    // "(none)" there.
    void errorsTo(const QString& address) const {
        retype(on<QLineEdit>(5, QStringLiteral("Text2")), address);
    }

    // Takes the date and time as typed text; empty strings clear both fields. It does not check
    // the page itself, so call it once page 6 has been reached.
    void resetFields(const QString& date, const QString& time) const {
        retype(on<QLineEdit>(6, QStringLiteral("Text4(0)")), date);
        retype(on<QLineEdit>(6, QStringLiteral("Text4(1)")), time);
    }

    // Checks the page before clicking, because the same button names recur from page to page:
    // Command2 is Next on page 5 but leaves the wizard without a reset on page 6.
    void click(int page, const char* button) const {
        at(page);
        h_.click(page, QString::fromLatin1(button));
    }

private:
    WizardHarness& h_;
};

const QList<int> MondayToFriday{1, 2, 3, 4, 5};
// Both ends count, which makes ten hours, from /hours=8 to 17.
const QList<int> EightToFive{8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

}  // namespace

// Qt Test runs initTestCase() once, then init() before each test slot. The paths below are set in
// initTestCase() and stay fixed, so pages() and the other helpers can be used only after it.
class EndToEndTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString desktop_;
    QString syncFolder_;
    QString engine_;
    QString noteFile_;

    // The real pages, with the set-up note read from this test's folder.
    WizardFlow::PageMakers pages() const {
        WizardFlow::PageMakers makers = wizardPages();
        // The makers count from 0, so index 5 is page 6. The note's path is copied into the
        // lambda, which therefore does not depend on this object when the page is made later.
        makers[5].make = [note = noteFile_](const WizardContext& context) {
            return new QNSyncSetup6(context, note);
        };
        return makers;
    }

    FixtureDb database(const QString& rows) const {
        // Each call uses the same file name, so a test should have only one of these databases in
        // use at a time. The update has no WHERE clause: every user starts from the same
        // preferences, and a change to the wrong user shows up.
        FixtureDb db(dir_.filePath(QStringLiteral("site.qnd")), rows);
        db.exec(QStringLiteral("UPDATE qn_users SET Preferences = ?"),
                {crLfLines(StoredPreferences)});
        return db;
    }

    QString shortcutText(const QString& name) const {
        return fileText(QDir(desktop_).filePath(name + QStringLiteral(".desktop")));
    }

    // The preferences that an e-mail setup leaves, from the stored text above.
    QString eMailPreferences(const QString& errorsTo, const QStringList& siteLines) const {
        // The order is part of the expectation: the path and e-mail keys go at the end of
        // [General], one line per partner site follows them, and UseEMail=1 closes [Tuning].
        // SyncPath ends in a backslash.
        QStringList lines{
            "[General]",         "StartPage=Contacts", "SyncPath=" + syncFolder_ + "\\",
            "TransmitByEMail=1", "ReceiveByEMail=1",   "EMailErrorsTo=" + errorsTo};
        lines << siteLines << QStringList{"", "[Tuning]",          "CacheSize=256",   "UseEMail=1",
                                          "", "[Word Processing]", "Editor=Internal", "[End]"};
        return crLfLines(lines);
    }

    // A remote site's e-mail setup, from page 1 up to the arrival at page 6.
    void walkRemoteEMailSetup(WizardHarness& harness, const FixtureDb& db) const {
        // Row 0 of page 5's list is the head office, the remote site's one partner. By the time
        // this returns the preferences are already written, but no site row has been reset.
        harness.flow.start();
        const Walk walk(harness);
        walk.databaseSetup(Via::EMail, engine_, db.path(), QStringLiteral("SYNCEAST"));
        walk.intervalSetup(MondayToFriday);
        walk.timeSetup(EightToFive);
        walk.networkSetup();
        walk.assign(0, QStringLiteral("SYNCHQ"));
        walk.errorsTo(QStringLiteral("ops@east.example"));
        walk.click(5, "Command2");
        walk.at(6);
    }

private slots:
    void initTestCase();
    void init();
    void typicalRunOnARemoteSiteByEMail();
    void networkRunOnAMasterWithThreeRemoteSites();
    void previousAndNextBackIntoPage6WriteAgain();
    void exitAfterPage6KeepsThePreferencesAndResetsNothing();
    void manyPartnerSitesAreAllSetUpAndReset();
};

void EndToEndTest::initTestCase() {
    QVERIFY(dir_.isValid());
    desktop_ = useTestDesktop(dir_.path(), dir_.filePath(QStringLiteral("Desktop")));

    // Page 4's folder list starts in the working folder, which becomes the sync folder.
    syncFolder_ = dir_.filePath(QStringLiteral("sync"));
    QVERIFY(QDir().mkpath(syncFolder_));
    // canonicalPath() is empty for a folder that does not exist, so the folder is made first.
    // Resolving links matters where the temporary folder is reached through one, since the working
    // directory would then be reported under another path than the one expected in SyncPath.
    syncFolder_ = QDir(syncFolder_).canonicalPath();
    QVERIFY(QDir::setCurrent(syncFolder_));

    engine_ = dir_.filePath(QStringLiteral("QNSync.exe"));
    QFile engine(engine_);
    QVERIFY(engine.open(QIODevice::WriteOnly));
    engine.close();

    noteFile_ = dir_.filePath(QStringLiteral("Notice.txt"));
    QFile note(noteFile_);
    QVERIFY(note.open(QIODevice::WriteOnly));
    // The text mixes quoted and bare fields, a blank line and an indent, to exercise how the note
    // is read. Commas inside quotes stay, a bare comma ends a field, and the fields are joined
    // with nothing between them, giving "Start it oncethencheck, its log."
    note.write(
        "\"Vantrel is set up, nearly. \"\r\n\r\nStart it once,then\r\n  \"check, its log.\"\r\n");
}

void EndToEndTest::init() {
    // Removes the folder itself, so a shortcut found later can only come from the current test. A
    // folder that is not there counts as removed.
    QVERIFY(QDir(desktop_).removeRecursively());
}

void EndToEndTest::typicalRunOnARemoteSiteByEMail() {
    const FixtureDb db = database(remoteSite);
    const QList<QVariantList> usersBefore = db.rows(UserRows);
    WizardHarness harness(pages());
    walkRemoteEMailSetup(harness, db);
    const Walk walk(harness);

    const QString expectedArgs = "/db=" + db.path() +
                                 " /user=SYNCEAST /interval=1h /hours=8,9,10,11,12,13,14,15,16,17"
                                 " /days=Mon,Tue,Wed,Thu,Fri /minutes=0";
    QCOMPARE(harness.settings().CommandArgs, expectedArgs);
    QCOMPARE(walk.on<NoteView>(6, "Text3")->toPlainText(),
             QStringLiteral("Vantrel is set up, nearly. Start it oncethencheck, its log."));
    // This is the head office's LastSync of 36950.5: day 36950 is 28 February 2001 and .5 is noon.
    QCOMPARE(walk.on<QLineEdit>(6, "Text4(0)")->text(), QStringLiteral("02/28/2001"));
    QCOMPARE(walk.on<QLineEdit>(6, "Text4(1)")->text(), QStringLiteral("12:00pm"));
    QCOMPARE(walk.on<QLineEdit>(6, "Text5")->text(), QStringLiteral("Vantrel"));
    walk.resetFields(QStringLiteral("3/4/2001"), QStringLiteral("10:30am"));

    walk.click(6, "Command1");

    QCOMPARE(harness.ends, 1);
    QVERIFY2(harness.prompt.messages.isEmpty(),
             qPrintable(harness.prompt.messageTexts().join(u'\n')));
    const QList<QVariantList> users = db.rows(UserRows);
    QCOMPARE(field(users, "SYNCEAST", 1),
             eMailPreferences("ops@east.example", {"HQEMail=sync@hq.example"}));
    QCOMPARE(userField(db, "SYNCEAST", "Time_Stamp").toDouble(), ClockStamp);
    QCOMPARE(users[0], usersBefore[0]);  // SYNCHQ
    QCOMPARE(users[2], usersBefore[2]);  // Tom Baker
    // 10:30am is 10.5 / 24 = 0.4375 of a day, hence 36954.4375. Only the partner's row takes it,
    // along with a new Time_Stamp; the site's own row 2 stays as it was.
    QCOMPARE(db.rows(SiteRows),
             (QList<QVariantList>{{1, 36954.4375, ClockStamp}, {2, 36953.25, 36953.25}}));
    // The launcher starts the engine with the assembled line, one quoted word per switch, and
    // names the site and database that page 1 read.
    const QStringList shortcut = shortcutText("Vantrel").split(u'\n');
    QVERIFY(shortcut.contains(QStringLiteral("Name=Vantrel")));
    QVERIFY2(shortcut.contains("Exec=\"" + engine_ + "\" \"/db=" + db.path() +
                               "\" \"/user=SYNCEAST\" \"/interval=1h\" "
                               "\"/hours=8,9,10,11,12,13,14,15,16,17\" "
                               "\"/days=Mon,Tue,Wed,Thu,Fri\" \"/minutes=0\""),
             qPrintable(shortcut.join(u'\n')));
    QVERIFY2(shortcut.contains("Comment=Vantrel synchronisation of site 2 (Remote), database " +
                               db.path()),
             qPrintable(shortcut.join(u'\n')));
}

void EndToEndTest::networkRunOnAMasterWithThreeRemoteSites() {
    const FixtureDb db = database(MasterSite);
    // SyncPath stands in [Tuning] here, not in [General]. The expected text further down shows
    // that the value is replaced where it stands, that UseEMail=1 survives a network setup, and
    // that the line after [End] is dropped.
    db.exec(QStringLiteral("UPDATE qn_users SET Preferences = ? WHERE Name = 'SYNCHQ'"),
            {crLfLines({"[General]", "", "[Tuning]", "SyncPath=C:\\OLD\\", "UseEMail=1", "",
                        "[Word Processing]", "[End]", "dropped after the end"})});
    const QList<QVariantList> usersBefore = db.rows(UserRows);
    WizardHarness harness(pages());
    harness.flow.start();
    const Walk walk(harness);
    walk.databaseSetup(Via::Network, engine_, db.path(), QStringLiteral("SYNCHQ"));
    walk.intervalSetup({});
    walk.timeSetup({});
    walk.networkSetup();
    walk.at(6);
    QVERIFY(!harness.page(5));  // never shown for the network transport
    // The prefilled moment is the newest LastSync among the remote sites, West's 36954.4375.
    // North's missing value does not get in the way.
    QCOMPARE(walk.on<QLineEdit>(6, "Text4(0)")->text(), QStringLiteral("03/04/2001"));
    QCOMPARE(walk.on<QLineEdit>(6, "Text4(1)")->text(), QStringLiteral("10:30am"));

    walk.click(6, "Command1");  // the prefilled moment, untouched

    QCOMPARE(harness.ends, 1);
    QVERIFY2(harness.prompt.messages.isEmpty(),
             qPrintable(harness.prompt.messageTexts().join(u'\n')));
    QCOMPARE(harness.settings().CommandArgs,
             "/db=" + db.path() + " /user=SYNCHQ /interval=1h /minutes=0");
    QCOMPARE(userField(db, "SYNCHQ", "Preferences").toString(),
             crLfLines({"[General]", "", "[Tuning]", "SyncPath=" + syncFolder_ + "\\", "UseEMail=1",
                        "", "[Word Processing]", "[End]"}));
    QCOMPARE(userField(db, "SYNCHQ", "Time_Stamp").toDouble(), ClockStamp);
    const QList<QVariantList> users = db.rows(UserRows);
    QCOMPARE(users.mid(1), usersBefore.mid(1));
    // North had no LastSync and gets one too. West's LastSync is the same as before, so only its
    // Time_Stamp shows that the row was written.
    QCOMPARE(db.rows(SiteRows), (QList<QVariantList>{{1, 36950.5, 36950.5},
                                                     {2, 36954.4375, ClockStamp},
                                                     {3, 36954.4375, ClockStamp},
                                                     {4, 36954.4375, ClockStamp}}));
    QVERIFY(!shortcutText("Vantrel").isEmpty());
}

void EndToEndTest::previousAndNextBackIntoPage6WriteAgain() {
    const FixtureDb db = database(remoteSite);
    WizardHarness harness(pages());
    walkRemoteEMailSetup(harness, db);
    const Walk walk(harness);
    // The typed name and the cleared moment are there to be lost: coming back to page 6 fills its
    // fields anew, so Finish writes the default shortcut and none called "My Sync".
    retype(walk.on<QLineEdit>(6, "Text5"), QStringLiteral("My Sync"));
    walk.resetFields(QString(), QString());

    walk.click(6, "Command3");
    walk.errorsTo(QStringLiteral("errors@east.example"));
    // Moving the clock by a day tells the second write from the first: the stamp must become
    // ClockStamp + 1. The new errors address must likewise replace the old one, not join it as a
    // second line.
    harness.now = harness.now.addDays(1);
    walk.click(5, "Command2");

    walk.at(6);
    QCOMPARE(userField(db, "SYNCEAST", "Preferences").toString(),
             eMailPreferences("errors@east.example", {"HQEMail=sync@hq.example"}));
    QCOMPARE(userField(db, "SYNCEAST", "Time_Stamp").toDouble(), ClockStamp + 1);
    QCOMPARE(walk.on<QLineEdit>(6, "Text5")->text(), QStringLiteral("Vantrel"));
    QCOMPARE(walk.on<QLineEdit>(6, "Text4(0)")->text(), QStringLiteral("02/28/2001"));
    QCOMPARE(walk.on<QLineEdit>(6, "Text4(1)")->text(), QStringLiteral("12:00pm"));

    walk.click(6, "Command1");
    QCOMPARE(harness.ends, 1);
    QVERIFY(!shortcutText("Vantrel").isEmpty());
    QVERIFY(shortcutText("My Sync").isEmpty());
}

void EndToEndTest::exitAfterPage6KeepsThePreferencesAndResetsNothing() {
    const FixtureDb db = database(MasterSite);
    const QList<QVariantList> sitesBefore = db.rows(SiteRows);
    WizardHarness harness(pages());
    harness.flow.start();
    const Walk walk(harness);
    walk.databaseSetup(Via::EMail, engine_, db.path(), QStringLiteral("SYNCHQ"));
    walk.intervalSetup({});
    walk.timeSetup({});
    walk.networkSetup();
    walk.assign(0, QStringLiteral("SYNCEAST"));
    // The list holds East, West and North in rows 0 to 2. West is left unassigned on purpose and
    // still gets a line in the preferences, with nothing after "WestEMail=".
    walk.assign(2, QStringLiteral("SYNCNORTH"));  // no address of its own: the line stays empty
    QCOMPARE(harness.prompt.messageTexts(), QStringList{"You must specify an email address"});
    retype(walk.on<QLineEdit>(5, "Text1"), QStringLiteral("north@example.org"));
    walk.click(5, "Command4");
    walk.click(5, "Command2");
    walk.at(6);
    // A valid moment is entered so that unchanged site rows prove the exit button ignores it, not
    // that there was nothing to apply.
    walk.resetFields(QStringLiteral("1/1/2001"), QStringLiteral("09:00am"));

    walk.click(6, "Command2");

    QCOMPARE(harness.ends, 1);
    QCOMPARE(userField(db, "SYNCHQ", "Preferences").toString(),
             eMailPreferences("(none)", {"EastEMail=sync@east.example",
                                         "WestEMail=", "NorthEMail=north@example.org"}));
    QCOMPARE(userField(db, "SYNCHQ", "Time_Stamp").toDouble(), ClockStamp);
    QCOMPARE(db.rows(SiteRows), sitesBefore);
    // init() removed the folder, and isEmpty() is also true for a folder that does not exist, so
    // this holds whether or not the desktop folder was made again.
    QVERIFY(QDir(desktop_).isEmpty());
}

void EndToEndTest::manyPartnerSitesAreAllSetUpAndReset() {
    constexpr int Sites = 2500;  // more than a fixed table of 2,001 rows could hold
    // Ids 10 to 2506 are 2,497 sites, which with East, West and North make 2,500. Their value of
    // 100 is far older than West's LastSync, so West's remains the newest.
    const QString rows = MasterSite + manySitesSql(10, Sites - 3 + 9, QStringLiteral("100"));
    const FixtureDb db(dir_.filePath(QStringLiteral("many.qnd")), rows);
    db.exec(QStringLiteral("UPDATE qn_users SET Preferences = ?"), {crLfLines(StoredPreferences)});
    // The last id is Sites + 6 = 2506. This user is inserted after the update above and so has no
    // stored preferences; only its address is needed.
    db.exec(QStringLiteral("INSERT INTO qn_users (Name, SiteID, EmailAddress) VALUES (?, ?, ?)"),
            {"LAST", Sites + 6, "last@example.org"});
    WizardHarness harness(pages());
    harness.flow.start();
    const Walk walk(harness);
    walk.databaseSetup(Via::EMail, engine_, db.path(), QStringLiteral("SYNCHQ"));
    walk.intervalSetup({});
    walk.timeSetup({});
    walk.networkSetup();
    QCOMPARE(walk.on<QListWidget>(5, "List1")->count(), Sites);
    // Rows count from 0, so this is the last site in the list, and the S2506EMail line checked
    // below shows that the address reached that very site.
    walk.assign(Sites - 1, QStringLiteral("LAST"));
    walk.click(5, "Command2");
    walk.at(6);

    walk.click(6, "Command1");

    QCOMPARE(harness.ends, 1);
    const QStringList lines =
        userField(db, "SYNCHQ", "Preferences").toString().split(QStringLiteral("\r\n"));
    const QRegularExpression siteLine(QStringLiteral("^(East|West|North|S\\d+)EMail="));
    // Only one site was assigned, yet each partner must have its line, so the count has to equal
    // Sites.
    QCOMPARE(lines.filter(siteLine).size(), Sites);
    QVERIFY(lines.contains(QStringLiteral("S%1EMail=last@example.org").arg(Sites + 6)));
    // Every remote site takes the newest LastSync among them, West's.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM qn_site WHERE StartingID <> 1 AND "
                                      "LastSync = 36954.4375 AND Time_Stamp = ?"),
                       {ClockStamp})
                 .toInt(),
             Sites);
}

// The test class is declared in this source file, so the moc output must be included after it for
// its slots to be found and linked.
QTEST_MAIN(EndToEndTest)
#include "test_end_to_end.moc"
