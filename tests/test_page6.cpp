// The completion page: what every arrival writes and shows, and what Finish, Exit and Previous
// do, with the reset texts checked before anything is written.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "TestDesktop.h"
#include "UserInput.h"
#include "WizardHarness.h"
#include "pages/QNSyncSetup6.h"
#include "wizard/NoteView.h"

namespace {

// The newest remote LastSync is Quay's, 03/04/2001 10:30am; the corporate site's is 10:31am.
const QString Stored = crLfLines({"[General]", "[Tuning]", "T=1", "[Word Processing]", "[End]"});
// The fifth value of each site is its LastSync in days counted from 30 December 1899, the sixth
// its Time_Stamp. Quay's .4375 of a day is 10.5 hours, so 10:30am. The corporate .43819 is about
// 37,859.6 seconds, just short of 10:31, so the 10:31am the tests expect needs rounding, not
// cutting off. Dock has no LastSync and Mill an old one, so picking the newest must pass over
// both.
const QString Site = sitesSql({{1, "Head Office", "HQ", 1, 36954.43819, 1.5},
                               {3, "Dock", "Dock", 3000001, {}, 3.5},
                               {5, "Mill", "Mill", 5000001, 300.25, 5.5},
                               {7, "Quay", "Quay", 7000001, 36954.4375, 7.5}}) +
                     usersSql({{"SYNC", 1, "sync@hq.example", Stored, 2.5}});
// QCOMPARE lets doubles differ by about one part in 10^12, here some 0.00000004 of a day, so a
// stamp has to match all five decimals.
const double ClockStamp = 36954.43819;  // the harness's clock, 4 March 2001 10:31:59

// The tests read the result by position: column 0 is the preference text, column 1 its stamp.
const QString PreferencesOfSync =
    QStringLiteral("SELECT Preferences, Time_Stamp FROM qn_users WHERE Name = 'SYNC'");
// The fixed order lets a test compare the whole list from before a click with the one after it,
// and so catch a change to a site that should have been left alone.
const QString SiteStamps =
    QStringLiteral("SELECT SiteID, LastSync, Time_Stamp FROM qn_site ORDER BY SiteID");

// Looks the field up on page 6 by its object name; an entry of a control array carries its index
// in the name, as in "Text4(1)". In a debug build the assertion stops at a misspelt name, before a
// test uses the null pointer.
QLineEdit* lineEdit(const WizardHarness& harness, const char* name) {
    auto* field = harness.control<QLineEdit>(6, QString::fromLatin1(name));
    Q_ASSERT(field);
    return field;
}

QString note(const WizardHarness& harness) {
    return harness.control<NoteView>(6, QStringLiteral("Text3"))->toPlainText();
}

}  // namespace

// Each test makes its own database and harness; what they share is the temporary folder, the
// desktop folder and the note file, which init() puts back before every data row.
class Page6Test : public QObject {
    Q_OBJECT

private:
    // Deletes the folder and all that the tests put into it when the test object goes, so the
    // paths below are valid only as long as this member.
    QTemporaryDir dir_;
    QString desktop_;
    QString noteFile_;

    // The real pages, with page 6 reading the note from this test's folder.
    static WizardFlow::PageMakers pages(const QString& noteFile) {
        // The list counts from 0, so entry 5 makes page 6; the other pages keep their usual
        // makers. The lambda holds its own copy of the path because it runs after this function
        // has returned, when the harness first needs the page.
        WizardFlow::PageMakers makers = wizardPages();
        makers[5].make = [noteFile](const WizardContext& context) {
            return new QNSyncSetup6(context, noteFile);
        };
        return makers;
    }

    // The file name is the same on every call, so a test should hold only one of these at a time.
    // The default rows suit most tests; the prefill tests pass their own to leave the partner site
    // out.
    FixtureDb database(const QString& rows = Site) {
        return FixtureDb(dir_.filePath(QStringLiteral("site.qnd")), rows);
    }

    // Settings as pages 1 to 5 leave them, and page 6 reached from page 5.
    static void arrive(WizardHarness& harness, const FixtureDb& db, qint16 dbType, qint16 syncVia) {
        // The settings have to be in place before the flow moves, because page 6 writes the
        // preferences and fills its fields during the arrival itself.
        harness.setAsPagesLeaveThem(db.path(), dbType, syncVia);
        harness.flow.next(5);
    }

    // The default is the name that page 6 puts into Text5 on arrival, so tests that leave that
    // field alone look for this file.
    QString shortcutFile(const QString& name = QStringLiteral("Vantrel")) const {
        return QDir(desktop_).filePath(name + QStringLiteral(".desktop"));
    }

    // Truncating keeps the tail of a longer earlier note from showing behind a shorter new one.
    // The file is closed on return, so the page reads the full text. A failed QVERIFY here is
    // recorded but leaves only this helper, not the test that called it.
    void writeNote(const QByteArray& bytes) {
        QFile file(noteFile_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    // Qt Test runs initTestCase once before everything, init before each data row of each test,
    // and a function ending in _data to supply the rows of the test named like it.
    void initTestCase();
    void init();
    void arrivalWritesThePreferencesAndFillsThePage_data();
    void arrivalWritesThePreferencesAndFillsThePage();
    void prefillWithoutAPartnerRowIsDayZero_data();
    void prefillWithoutAPartnerRowIsDayZero();
    void partnerWithoutLastSyncIsKeptWithoutValue();
    void missingNoteFileLeavesTheNoteEmpty();
    void everyArrivalRunsEveryStepAgain();
    void finishRefusesAResetTextThatReadsAsNeither_data();
    void finishRefusesAResetTextThatReadsAsNeither();
    void finishResetsMakesTheShortcutAndEnds_data();
    void finishResetsMakesTheShortcutAndEnds();
    void shortcutThatCannotBeMadeIsShownAndThePageStays();
    void databaseFailureInTheResetIsShownAndThePageStays();
    void shortcutThatCannotBeMadeStopsFinishBeforeTheReset_data();
    void shortcutThatCannotBeMadeStopsFinishBeforeTheReset();
    void shortcutThatFailsAtTheLastMoveSaysTheResetWasWritten();
    void exitLeavesThePreferencesWrittenAndResetsNothing();
    void pageLeavesTheFileFreeForOtherWriters();
};

void Page6Test::initTestCase() {
    QVERIFY(dir_.isValid());
    // From here on the desktop is a folder inside the temporary one, so the shortcuts made by
    // Finish never land on the desktop of whoever runs the tests.
    desktop_ = useTestDesktop(dir_.path(), dir_.filePath(QStringLiteral("desktop")));
    QVERIFY(QDir().mkpath(desktop_));
    noteFile_ = dir_.filePath(QStringLiteral("Notice.txt"));
}

void Page6Test::init() {
    // A shortcut left by the test before would make a "nothing was made" check fail, or let a "was
    // made" check pass for the wrong reason, so the folder starts out empty each time.
    QDir(desktop_).removeRecursively();
    QDir().mkpath(desktop_);
    // Covers how the page reads the note: quotes are dropped but the comma between them stays,
    // while a bare comma and the line ends separate pieces that are joined with nothing between.
    // The result is "First, quoted.secondthird".
    writeNote("\"First, quoted.\"\r\n\r\nsecond,third\r\n");
}

void Page6Test::arrivalWritesThePreferencesAndFillsThePage_data() {
    QTest::addColumn<int>("dbType");
    QTest::addColumn<int>("syncVia");
    QTest::addColumn<bool>("emailLines");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // A remote database shows the corporate site's LastSync, a master the newest among the remote
    // sites; the way of syncing must not change the date or time, only whether the e-mail lines
    // are written.
    QTest::newRow("remote, e-mail") << int(Db::Remote) << int(Via::EMail) << true << "03/04/2001"
                                    << "10:31am";
    QTest::newRow("master, e-mail") << int(Db::Master) << int(Via::EMail) << true << "03/04/2001"
                                    << "10:30am";
    QTest::newRow("remote, network")
        << int(Db::Remote) << int(Via::Network) << false << "03/04/2001"
        << "10:31am";
    QTest::newRow("master, network")
        << int(Db::Master) << int(Via::Network) << false << "03/04/2001"
        << "10:30am";
}

void Page6Test::arrivalWritesThePreferencesAndFillsThePage() {
    QFETCH(int, dbType);
    QFETCH(int, syncVia);
    QFETCH(bool, emailLines);
    QFETCH(QString, date);
    QFETCH(QString, time);
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));

    arrive(harness, db, qint16(dbType), qint16(syncVia));

    QCOMPARE(harness.flow.current()->number(), 6);
    // value(0) gives an empty list when the query finds no row, so a missing user fails the checks
    // below instead of crashing the test.
    const QVariantList user = db.rows(PreferencesOfSync).value(0);
    const QString text = user.value(0).toString();
    // SyncPath is expected with both ways of syncing; the two e-mail lines must be absent with a
    // network sync, hence the comparison with emailLines rather than a plain check.
    QVERIFY2(text.contains(QStringLiteral("SyncPath=D:\\SYNC")), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("UseEMail=1")), emailLines);
    QCOMPARE(text.contains(QStringLiteral("EMailErrorsTo=ops")), emailLines);
    QCOMPARE(user.value(1).toDouble(), ClockStamp);
    QCOMPARE(lineEdit(harness, "Text4(0)")->text(), date);
    QCOMPARE(lineEdit(harness, "Text4(1)")->text(), time);
    QCOMPARE(lineEdit(harness, "Text5")->text(), QStringLiteral("Vantrel"));
    QCOMPARE(note(harness), QStringLiteral("First, quoted.secondthird"));
    QVERIFY(harness.prompt.messages.isEmpty());
}

void Page6Test::prefillWithoutAPartnerRowIsDayZero_data() {
    QTest::addColumn<int>("dbType");
    QTest::addColumn<QString>("rows");
    // Each script holds only the database's own kind of site, so the search for a partner finds
    // nothing. Its LastSync of 5.5 would show as noon on 4 January 1900, which tells a wrongly
    // chosen row from the expected day zero.
    QTest::newRow("master without remote sites")
        << int(Db::Master)
        << "INSERT INTO qn_site (SiteID, Name, StartingID, LastSync) VALUES (1, 'HQ', 1, 5.5);";
    QTest::newRow("remote without a corporate site")
        << int(Db::Remote)
        << "INSERT INTO qn_site (SiteID, Name, StartingID, LastSync) VALUES (2, 'East', 9, 5.5);";
}

void Page6Test::prefillWithoutAPartnerRowIsDayZero() {
    QFETCH(int, dbType);
    QFETCH(QString, rows);
    const FixtureDb db = database(rows);
    WizardHarness harness(pages(noteFile_));

    arrive(harness, db, qint16(dbType), Via::Network);

    // With no row found the prefill falls back to 0, which is midnight on 30 December 1899. A
    // partner row that exists but has no LastSync is another case and leaves both fields empty.
    QCOMPARE(lineEdit(harness, "Text4(0)")->text(), QStringLiteral("12/30/1899"));
    QCOMPARE(lineEdit(harness, "Text4(1)")->text(), QStringLiteral("12:00am"));
    QVERIFY(harness.prompt.messages.isEmpty());
}

void Page6Test::partnerWithoutLastSyncIsKeptWithoutValue() {
    const FixtureDb db = database();
    db.exec(QStringLiteral("UPDATE qn_site SET LastSync = NULL WHERE SiteID = 1"));
    WizardHarness harness(pages(noteFile_));
    arrive(harness, db, Db::Remote, Via::EMail);
    QCOMPARE(lineEdit(harness, "Text4(0)")->text(), QString());
    QCOMPARE(lineEdit(harness, "Text4(1)")->text(), QString());
    // Taken after the arrival, so the comparison below covers Finish alone. Both fields are empty
    // here, which Finish takes as "no reset", not as an error.
    const auto before = db.rows(SiteStamps);

    harness.click(6, QStringLiteral("Command1"));

    QCOMPARE(db.rows(SiteStamps), before);
    // Checked apart from the list so that a stored 0, which would later read as day zero, cannot
    // pass for the missing value.
    QVERIFY(db.scalar(QStringLiteral("SELECT LastSync FROM qn_site WHERE SiteID = 1")).isNull());
    QVERIFY(QFile::exists(shortcutFile()));
    QCOMPARE(harness.ends, 1);
}

void Page6Test::missingNoteFileLeavesTheNoteEmpty() {
    const FixtureDb db = database();
    WizardHarness harness(pages(dir_.filePath(QStringLiteral("no such note.txt"))));

    arrive(harness, db, Db::Remote, Via::Network);

    // The lack of a note is no error: the page stays silent and the steps around it, the write and
    // both prefills, still have to be done.
    QCOMPARE(note(harness), QString());
    QCOMPARE(db.rows(PreferencesOfSync).value(0).value(1).toDouble(), ClockStamp);
    QCOMPARE(lineEdit(harness, "Text4(0)")->text(), QStringLiteral("03/04/2001"));
    QCOMPARE(lineEdit(harness, "Text5")->text(), QStringLiteral("Vantrel"));
    QVERIFY(harness.prompt.messages.isEmpty());
}

void Page6Test::everyArrivalRunsEveryStepAgain() {
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    arrive(harness, db, Db::Remote, Via::Network);
    // Typed values that differ from every prefill, so the checks after the second arrival can tell
    // a refilled field from one that was merely left alone.
    retype(lineEdit(harness, "Text4(0)"), QStringLiteral("1/2/2000"));
    retype(lineEdit(harness, "Text4(1)"), QStringLiteral("09:00pm"));
    retype(lineEdit(harness, "Text5"), QStringLiteral("Typed"));

    // With a network sync, Previous goes from page 6 straight to page 4, and moving on from page 4
    // below leads back to 6; page 5 is passed over both ways.
    harness.click(6, QStringLiteral("Command3"));
    QCOMPARE(harness.flow.current()->number(), 4);
    // Meanwhile the stored text, the partner row, the note and the clock change.
    db.exec(QStringLiteral("UPDATE qn_users SET Preferences = ?"), {Stored});
    // 36955.5 is noon on 5 March 2001, so the second arrival must show 03/05/2001 and 12:00pm.
    db.exec(QStringLiteral("UPDATE qn_site SET LastSync = 36955.5 WHERE SiteID = 1"));
    writeNote("changed");
    // One day later on the clock adds exactly 1 to the stamp, which proves that the second arrival
    // wrote again and did not keep the first result.
    harness.now = harness.now.addDays(1);
    harness.settings().SyncPath = QStringLiteral("E:\\NEW");
    harness.flow.next(4);

    QCOMPARE(harness.flow.current()->number(), 6);
    const QVariantList user = db.rows(PreferencesOfSync).value(0);
    QVERIFY2(user.value(0).toString().contains(QStringLiteral("SyncPath=E:\\NEW")),
             qPrintable(user.value(0).toString()));
    QCOMPARE(user.value(1).toDouble(), ClockStamp + 1);
    QCOMPARE(lineEdit(harness, "Text4(0)")->text(), QStringLiteral("03/05/2001"));
    QCOMPARE(lineEdit(harness, "Text4(1)")->text(), QStringLiteral("12:00pm"));
    QCOMPARE(lineEdit(harness, "Text5")->text(), QStringLiteral("Vantrel"));
    QCOMPARE(note(harness), QStringLiteral("changed"));
}

void Page6Test::finishRefusesAResetTextThatReadsAsNeither_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("field");
    QTest::newRow("date") << "13/45/2001"
                          << "10:30am"
                          << "Reset last extract date";
    QTest::newRow("time") << "3/4/2001"
                          << "25:99"
                          << "Reset last extract Time";
    // An empty field alone means "no reset", but it must not hide a bad text in the other one: the
    // unreadable field is still refused, and the message names that field.
    QTest::newRow("bad date beside an empty time") << "tomorrow"
                                                   << ""
                                                   << "Reset last extract date";
    QTest::newRow("bad time beside an empty date") << ""
                                                   << "noon"
                                                   << "Reset last extract Time";
    QTest::newRow("both: the date first") << "x"
                                          << "y"
                                          << "Reset last extract date";
}

void Page6Test::finishRefusesAResetTextThatReadsAsNeither() {
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, field);
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    arrive(harness, db, Db::Master, Via::Network);
    // Taken after the arrival and before Finish. A refused text must leave no trace: no stamp
    // changed, no shortcut, the wizard still on page 6 and the texts as typed, ready to be
    // corrected.
    const auto before = db.rows(SiteStamps);
    retype(lineEdit(harness, "Text4(0)"), date);
    retype(lineEdit(harness, "Text4(1)"), time);

    harness.click(6, QStringLiteral("Command1"));

    QCOMPARE(harness.prompt.messages.size(), 1);
    QCOMPARE(harness.prompt.messages[0].title, QStringLiteral("Required Field"));
    QVERIFY2(harness.prompt.messages[0].text.startsWith(field),
             qPrintable(harness.prompt.messages[0].text));
    QCOMPARE(db.rows(SiteStamps), before);
    QVERIFY(QDir(desktop_).isEmpty());
    QCOMPARE(harness.ends, 0);
    QCOMPARE(harness.flow.current()->number(), 6);
    QCOMPARE(lineEdit(harness, "Text4(0)")->text(), date);
    QCOMPARE(lineEdit(harness, "Text4(1)")->text(), time);
    // The cursor goes into the field refused.
    QCOMPARE(harness.flow.current()->focusWidget(),
             lineEdit(harness, field.endsWith("date") ? "Text4(0)" : "Text4(1)"));
}

void Page6Test::finishResetsMakesTheShortcutAndEnds_data() {
    QTest::addColumn<int>("dbType");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QList<int>>("resetSites");
    QTest::addColumn<double>("lastSync");
    // Site 3, which had no LastSync, is reset like the others. The date is typed without leading
    // zeros here and with them in the next row, so both forms have to be read.
    QTest::newRow("master resets every remote site")
        << int(Db::Master) << "3/4/2001"
        << "10:30am" << QList<int>{3, 5, 7} << 36954.4375;
    QTest::newRow("remote resets the corporate site") << int(Db::Remote) << "03/05/2001"
                                                      << "12:00pm" << QList<int>{1} << 36955.5;
    // One empty field is enough to skip the reset, yet Finish still makes the shortcut and ends.
    // The 0.0 is never used, as no site is listed to receive it.
    QTest::newRow("empty date: no reset") << int(Db::Master) << ""
                                          << "10:30am" << QList<int>{} << 0.0;
    QTest::newRow("empty time: no reset") << int(Db::Remote) << "3/4/2001"
                                          << "" << QList<int>{} << 0.0;
}

void Page6Test::finishResetsMakesTheShortcutAndEnds() {
    QFETCH(int, dbType);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QList<int>, resetSites);
    QFETCH(double, lastSync);
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    arrive(harness, db, qint16(dbType), Via::Network);
    // The expected list starts as the real rows and changes only in the sites to be reset, so
    // comparing it whole also proves that no other site was touched. A reset writes the typed
    // moment to LastSync and the clock to Time_Stamp.
    QList<QVariantList> expected = db.rows(SiteStamps);
    for (QVariantList& row : expected) {
        if (resetSites.contains(row[0].toInt())) {
            row[1] = lastSync;
            row[2] = ClockStamp;
        }
    }
    retype(lineEdit(harness, "Text4(0)"), date);
    retype(lineEdit(harness, "Text4(1)"), time);
    // A name other than the prefilled one shows that the file is named after what the field holds
    // when Finish is pressed.
    retype(lineEdit(harness, "Text5"), QStringLiteral("Sync Now"));

    harness.click(6, QStringLiteral("Command1"));

    // Checked first, so that if Finish failed the report shows its message instead of a bare
    // difference in the rows.
    QVERIFY2(harness.prompt.messages.isEmpty(),
             qPrintable(harness.prompt.messageTexts().join('\n')));
    QCOMPARE(db.rows(SiteStamps), expected);
    QFile shortcut(shortcutFile(QStringLiteral("Sync Now")));
    QVERIFY(shortcut.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(shortcut.readAll());
    QVERIFY2(entry.contains(QStringLiteral("/opt/quintra/QNSync.exe")), qPrintable(entry));
    QVERIFY2(entry.contains(QStringLiteral("/user=SYNC")), qPrintable(entry));
    QCOMPARE(harness.ends, 1);
}

void Page6Test::shortcutThatCannotBeMadeIsShownAndThePageStays() {
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    arrive(harness, db, Db::Remote, Via::Network);
    retype(lineEdit(harness, "Text5"), QString());

    harness.click(6, QStringLiteral("Command1"));

    QCOMPARE(harness.prompt.messages.size(), 1);
    // The fixed opening is 40 characters long, so a longer text means that a reason follows it.
    QVERIFY2(harness.prompt.messages[0].text.startsWith(
                 QStringLiteral("The desktop shortcut could not be made: ")) &&
                 harness.prompt.messages[0].text.size() > 40,
             qPrintable(harness.prompt.messages[0].text));
    QCOMPARE(harness.ends, 0);
    QCOMPARE(harness.flow.current()->number(), 6);
    QVERIFY(QDir(desktop_).isEmpty());

    retype(lineEdit(harness, "Text5"), QStringLiteral("Mended"));  // the user mends the name
    harness.click(6, QStringLiteral("Command1"));
    QVERIFY(QFile::exists(shortcutFile(QStringLiteral("Mended"))));
    QCOMPARE(harness.ends, 1);
}

void Page6Test::databaseFailureInTheResetIsShownAndThePageStays() {
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    arrive(harness, db, Db::Master, Via::Network);
    // Moving the file away after the arrival makes the reset fail, not the prefill. The reset is
    // tried because both fields still hold the values filled in on arrival.
    QVERIFY(QFile::rename(db.path(), db.path() + QStringLiteral(".away")));

    harness.click(6, QStringLiteral("Command1"));

    QCOMPARE(harness.prompt.messages.size(), 1);
    QCOMPARE(harness.prompt.messages[0].title, QStringLiteral("Vantrel Complete Setup"));
    // The database's own failure, not told as one of the shortcut's.
    QVERIFY2(harness.prompt.messages[0].text.contains(QDir::toNativeSeparators(db.path())) &&
                 !harness.prompt.messages[0].text.contains(QStringLiteral("shortcut")),
             qPrintable(harness.prompt.messages[0].text));
    QCOMPARE(harness.ends, 0);
    QCOMPARE(harness.flow.current()->number(), 6);
    // The shortcut is prepared before the reset, so this also checks that a failed reset leaves no
    // half-made file on the desktop.
    QVERIFY(QDir(desktop_).isEmpty());
}

void Page6Test::shortcutThatCannotBeMadeStopsFinishBeforeTheReset_data() {
    // The value picks the branch that builds the obstacle in the test below; a new row needs a
    // branch there, or it falls into the last one, the plain file.
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("read-only desktop folder") << "read-only";
    QTest::newRow("a folder in the shortcut's place") << "folder";
    QTest::newRow("desktop folder missing under a read-only one") << "missing";
    QTest::newRow("a file where the desktop folder should be") << "file";
}

// Everything that can fail about the shortcut fails before the reset is written: the reset
// fields stay as typed and meant, and Finish can be pressed again once the desktop is mended.
void Page6Test::shortcutThatCannotBeMadeStopsFinishBeforeTheReset() {
    QFETCH(QString, obstacle);
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    arrive(harness, db, Db::Master, Via::Network);
    const auto before = db.rows(SiteStamps);
    retype(lineEdit(harness, "Text4(0)"), QStringLiteral("3/5/2001"));
    retype(lineEdit(harness, "Text4(1)"), QStringLiteral("09:00am"));
    const QString locked = dir_.filePath(QStringLiteral("locked"));
    const QString plain = dir_.filePath(QStringLiteral("plain"));
    // Runs however the test ends, also on a failed check or a skip, since both return early.
    // Permissions come back before the removal, which a read-only folder would block. The desktop
    // must be pointed back here because init() does not do it. For an obstacle that was not used
    // these calls simply do nothing useful.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(desktop_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(locked).removeRecursively();
        QFile::remove(plain);
        useTestDesktop(dir_.path(), desktop_);
    });
    // Stays empty for the two obstacles that need no permissions changed, which then pass over the
    // block below.
    QString readOnly;
    if (obstacle == "read-only") {
        readOnly = desktop_;
    } else if (obstacle == "missing") {
        QVERIFY(QDir().mkpath(locked));
        readOnly = locked;
        // The desktop now lies in a folder that does not exist and, once its parent is locked,
        // cannot be created.
        useTestDesktop(dir_.path(), QDir(locked).filePath(QStringLiteral("Desktop")));
    } else if (obstacle == "folder") {
        // A folder named Vantrel.desktop takes the very path that the shortcut file needs.
        QVERIFY(QDir().mkpath(shortcutFile()));
    } else {
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The desktop path runs through an ordinary file, so no folder can be made there, whatever
        // the permissions.
        useTestDesktop(dir_.path(), QDir(plain).filePath(QStringLiteral("Desktop")));
    }
    if (!readOnly.isEmpty()) {
        // Without the write permission nothing can be created inside; the execute permission stays
        // so that the folder can still be entered.
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        // A superuser is not held back by permission bits, so the obstacle would not exist for it
        // and the test would fail for no good reason.
        if (QFileInfo(readOnly).isWritable()) {
            QSKIP("this user may write to read-only folders");
        }
    }

    harness.click(6, QStringLiteral("Command1"));

    QCOMPARE(harness.prompt.messages.size(), 1);
    const QString text = harness.prompt.messages[0].text;
    // The ending matters as much as the opening: it tells the user that the reset is still to be
    // done, which the unchanged stamps below confirm.
    QVERIFY2(text.startsWith(QStringLiteral("The desktop shortcut could not be made: ")) &&
                 text.endsWith(QStringLiteral("Nothing was reset.")),
             qPrintable(text));
    QCOMPARE(db.rows(SiteStamps), before);
    QCOMPARE(harness.ends, 0);
    QCOMPARE(harness.flow.current()->number(), 6);
    QCOMPARE(lineEdit(harness, "Text4(0)")->text(), QStringLiteral("3/5/2001"));
}

// The shortcut is written in full before the reset and moved into place after it; when that last
// move fails, the message says that the reset was written and how to make the shortcut alone.
void Page6Test::shortcutThatFailsAtTheLastMoveSaysTheResetWasWritten() {
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    arrive(harness, db, Db::Master, Via::Network);
    retype(lineEdit(harness, "Text4(0)"), QStringLiteral("3/5/2001"));
    retype(lineEdit(harness, "Text4(1)"), QStringLiteral("09:00am"));
    // Another program puts a folder in the shortcut's place while the reset holds the file.
    harness.module.now = [&] {
        // The clock is asked for the time during the reset as well, which makes it a hook into
        // that moment. CurrentDb tells that moment from earlier calls: a folder made too soon
        // would be met before the reset, as in the test above, and stop Finish there.
        if (harness.settings().CurrentDb) {
            QDir().mkpath(shortcutFile());
        }
        return harness.now;
    };

    harness.click(6, QStringLiteral("Command1"));

    QCOMPARE(harness.prompt.messages.size(), 1);
    const QString text = harness.prompt.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("The last extract date and time of the partner sites "
                                            "were reset, but the desktop shortcut was not made: ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("clear both reset fields")), qPrintable(text));
    // Nine hours are 9/24 = 0.375 of a day, which a double holds exactly, so the plain == below is
    // reliable.
    constexpr double Reset = 36955.375;  // 5 March 2001, 9:00am
    const auto reset = db.rows(SiteStamps);
    for (const QVariantList& site : reset) {
        // Compares two truths: sites 3, 5 and 7 must hold the new value, and site 1, the master's
        // own, must not.
        QCOMPARE(site[1].toDouble() == Reset, site[0].toInt() != 1);
    }
    // Hidden entries are listed too, so a leftover of the shortcut written beforehand would show
    // up beside the folder that took its place.
    QCOMPARE(QDir(desktop_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Vantrel.desktop")});
    QCOMPARE(harness.ends, 0);

    // As the message says: the folder gone, the fields cleared, Finish makes the shortcut alone.
    harness.module.now = [&] { return harness.now; };
    QVERIFY(QDir(shortcutFile()).removeRecursively());
    harness.prompt.clear();
    // With both fields empty the second Finish skips the reset; the comparison with the earlier
    // rows then shows that no stamp was written a second time.
    retype(lineEdit(harness, "Text4(0)"), QString());
    retype(lineEdit(harness, "Text4(1)"), QString());
    harness.click(6, QStringLiteral("Command1"));
    QVERIFY(harness.prompt.messages.isEmpty());
    // exists() would be true for the folder as well; isFile() proves that a real shortcut took its
    // place.
    QVERIFY(QFileInfo(shortcutFile()).isFile());
    QCOMPARE(db.rows(SiteStamps), reset);
    QCOMPARE(harness.ends, 1);
}

void Page6Test::exitLeavesThePreferencesWrittenAndResetsNothing() {
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    // Taken before the arrival, unlike in the other tests, so it also shows that reaching the page
    // changes no site.
    const auto before = db.rows(SiteStamps);
    arrive(harness, db, Db::Master, Via::EMail);
    retype(lineEdit(harness, "Text4(0)"), QStringLiteral("3/4/2001"));

    // On this page Command2 is Exit and Command1 is Finish. The date typed above is dropped
    // without a question, while the preferences written on arrival stay.
    harness.click(6, QStringLiteral("Command2"));

    QCOMPARE(harness.ends, 1);
    QCOMPARE(db.rows(SiteStamps), before);
    QCOMPARE(db.rows(PreferencesOfSync).value(0).value(1).toDouble(), ClockStamp);
    QVERIFY(QDir(desktop_).isEmpty());
    QVERIFY(harness.prompt.messages.isEmpty());
}

// The engine and the sales package write to the file while the user reads page 6; the prefill
// reads one partner row of many and must not keep the file locked behind it.
void Page6Test::pageLeavesTheFileFreeForOtherWriters() {
    const FixtureDb db = database();
    WizardHarness harness(pages(noteFile_));
    // A master database is used because its prefill chooses among several remote rows, where a
    // query could be left open after the first one is read.
    arrive(harness, db, Db::Master, Via::Network);
    QCOMPARE(harness.flow.current()->number(), 6);

    // Writes while page 6 is still open; a lock kept by the prefill would block this update, and
    // reading the name back confirms that it arrived.
    db.exec(QStringLiteral("UPDATE qn_site SET Name = 'Harbour' WHERE SiteID = 3"));

    QCOMPARE(db.scalar(QStringLiteral("SELECT Name FROM qn_site WHERE SiteID = 3")).toString(),
             QStringLiteral("Harbour"));
}

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(Page6Test)
#include "test_page6.moc"
