// Nothing is written that the user did not see and mean: a click that carries over a page change,
// page 5 and page 6 after another database was chosen on page 1, Finish after a failed write,
// values and stored texts that a rewrite would break, a concurrent writer, and note files that
// could stall page 6. Every case runs the real pages on a small fixture and checks stored bytes.
//
// The concurrent writer is a LockHolder: it takes the write lock, changes the sync user's
// preferences (or runs its own statements) and commits when the test tells it to.
#include <sys/stat.h>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FixtureDb.h"
#include "LockHolder.h"
#include "TestDesktop.h"
#include "WizardHarness.h"
#include "pages/QNSyncSetup6.h"
#include "support/NoteFile.h"
#include "wizard/NoteView.h"
#include "wizard/Prompt.h"

namespace {

// A master site with two remote partners and a remote site whose partner is the head office.
const QString MasterSite =
    packageSql("M", 1) +
    sitesSql({{1, "Head Office", "HQ", 1, 36950.5, 1.5},
              {2, "Eastern Branch", "East", 1000001, 36953.25, 2.5},
              {3, "Western Branch", "West", 2000001, 36954.4375, 3.5}}) +
    usersSql({{"SYNC", 1, "sync@hq.example",
               crLfLines({"[General]", "[Tuning]", "T=1", "[Word Processing]", "[End]"}), 2.5},
              {"SYNCEAST", 2, "sync@east.example", {}, 3.5}});

const QString remoteSite =
    packageSql("R", 2) +
    sitesSql({{1, "Head Office", "HQ", 1, 36000.5, 1.5},
              {2, "Eastern Branch", "East", 1000001, 36001.5, 2.5}}) +
    usersSql({{"SYNC", 2, "sync@east.example", "[Tuning]\nT=1\n[End]\n", 2.5}});

const QString SyncPreferences = QStringLiteral(
    "SELECT CAST(Preferences AS BLOB), typeof(Preferences), Time_Stamp "
    "FROM qn_users WHERE Name = 'SYNC'");
const QString SiteStamps =
    QStringLiteral("SELECT SiteID, LastSync, Time_Stamp FROM qn_site ORDER BY SiteID");
constexpr double ClockStamp = 36954.43819;  // the harness's clock, 4 March 2001 10:31:59

const QString PreferencesChange = QStringLiteral(
    "UPDATE qn_users SET Preferences = '[General]' || char(13, 10) || 'Other=kept' || "
    "char(13, 10) || Preferences WHERE Name = 'SYNC'");

QByteArray crLf(const QByteArrayList& lines) {
    QByteArray text;
    for (const QByteArray& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Counts the paints a page gets, and what the pointer and the page looked like when the sync
// timestamp was taken, which is during the preferences write.
class PaintWatch : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs `script` inside the event loop of every message box shown while it lives, once the box is
// up.
class BoxWatch : public QObject {
public:
    explicit BoxWatch(std::function<void(QWidget*)> script) : script_(std::move(script)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BoxWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int boxes = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) {
            ++boxes;
            QPointer<QWidget> box = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, box] {
                if (box) {
                    script_(box);
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> script_;
};

}  // namespace

class UnseenWritesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString desktop_;
    QString noteFile_;
    int files_ = 0;
    PaintWatch page6Paints_;

    WizardFlow::PageMakers pages() {
        WizardFlow::PageMakers makers = wizardPages();
        makers[5].make = [this](const WizardContext& context) {
            auto* page = new QNSyncSetup6(context, noteFile_);
            page->installEventFilter(&page6Paints_);
            return page;
        };
        return makers;
    }

    FixtureDb database(const QString& rows) {
        return FixtureDb(dir_.filePath(QStringLiteral("site%1.qnd").arg(++files_)), rows);
    }

    // Settings as the pages before `page` leave them, with `page` shown.
    static void showPage(WizardHarness& harness, const FixtureDb& db, qint16 dbType, qint16 syncVia,
                         int page) {
        harness.setAsPagesLeaveThem(db.path(), dbType, syncVia);
        harness.flow.next(page - 1);
        QCOMPARE(harness.flow.current()->number(), page);
    }

    QString shortcutFile() const {
        return QDir(desktop_).filePath(QStringLiteral("Vantrel.desktop"));
    }

    QLineEdit* field(const WizardHarness& harness, const char* name) const {
        return harness.control<QLineEdit>(6, QString::fromLatin1(name));
    }

    // A press and release at the centre of `name`, then a second pair at once on the same spot
    // of whichever page is shown then.
    static void doubleClickAt(WizardHarness& harness, int page, const QString& name) {
        auto* button = harness.control<QWidget>(page, name);
        const QPoint spot = button->mapToGlobal(button->rect().center());
        for (int click = 0; click < 2; ++click) {
            WizardPage* shown = harness.flow.current();
            QWidget* target = shown->childAt(shown->mapFromGlobal(spot));
            QVERIFY(target);
            const QPoint local = target->mapFromGlobal(spot);
            QTest::mousePress(target, Qt::LeftButton, {}, local);
            QTest::mouseRelease(target, Qt::LeftButton, {}, local);
        }
    }

    // A press and release with the mouse at the global `spot` on whatever the shown page has
    // there, at `time` by the events' own clock.
    static void clickAt(WizardHarness& harness, QPoint spot, ulong time) {
        WizardPage* shown = harness.flow.current();
        QWidget* target = shown->childAt(shown->mapFromGlobal(spot));
        QVERIFY(target);
        const QPointF local = target->mapFromGlobal(QPointF(spot));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, local, QPointF(spot), Qt::LeftButton, held, Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(target, &event);
        }
    }

    // A key press (and release) at `time` by the event's own clock.
    static void pressKey(QWidget* target, Qt::Key key, ulong time) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(time);
            QApplication::sendEvent(target, &event);
        }
    }

    static void verifyNotWritten(const WizardHarness& harness, const QString& why) {
        const QStringList texts = harness.prompt.messageTexts();
        QVERIFY2(!texts.isEmpty(), "no message");
        QVERIFY2(texts.last().contains(QStringLiteral("were not written")),
                 qPrintable(texts.last()));
        QVERIFY2(texts.last().contains(why), qPrintable(texts.last()));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        desktop_ = useTestDesktop(dir_.path(), dir_.filePath(QStringLiteral("desktop")));
        noteFile_ = dir_.filePath(QStringLiteral("Notice.txt"));
    }

    void init() {
        QDir(desktop_).removeRecursively();
        QVERIFY(QDir().mkpath(desktop_));
        QFile::remove(noteFile_);
    }

    void doubleClickStopsOnThePageItBringsUp_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("syncVia");
        QTest::addColumn<int>("lands");
        QTest::newRow("page 2 Next") << 2 << int(Via::Network) << 3;
        QTest::newRow("page 4 Next") << 4 << int(Via::Network) << 6;
        QTest::newRow("page 5 Next") << 5 << int(Via::EMail) << 6;
    }

    // The second click lands on the button at the same place of the page just shown: it is
    // taken only as a deliberate click, after the double-click interval.
    void doubleClickStopsOnThePageItBringsUp() {
        QFETCH(int, from);
        QFETCH(int, syncVia);
        QFETCH(int, lands);
        const FixtureDb db = database(MasterSite);
        WizardHarness harness(pages());
        showPage(harness, db, Db::Master, qint16(syncVia), from);
        const QList<QVariantList> sites = db.rows(SiteStamps);
        // The page clicked first has long been shown, past the interval; the one it brings up
        // has just been.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
        const auto restore =
            qScopeGuard([] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(0); });
        harness.now = harness.now.addSecs(10);

        doubleClickAt(harness, from, QStringLiteral("Command2"));

        QCOMPARE(harness.flow.current()->number(), lands);
        QCOMPARE(harness.visiblePageCount(), 1);
        QCOMPARE(harness.ends, 0);
        QCOMPARE(db.rows(SiteStamps), sites);
        QVERIFY(!QFile::exists(shortcutFile()));

        // Past the interval the same button works as always.
        harness.now = harness.now.addSecs(10);
        const QString next = lands == 6 ? QStringLiteral("Command1") : QStringLiteral("Command2");
        harness.click(lands, next);
        if (lands == 6) {
            QCOMPARE(harness.ends, 1);
            QVERIFY(QFile::exists(shortcutFile()));
        } else {
            QCOMPARE(harness.flow.current()->number(), lands + 1);
        }
    }

    void burstOfClicksStopsOnThePageItBringsUp_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("syncVia");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("gap");
        QTest::newRow("page 4, three clicks 250 ms apart") << 4 << int(Via::Network) << 3 << 250;
        QTest::newRow("page 4, four clicks 150 ms apart") << 4 << int(Via::Network) << 4 << 150;
        QTest::newRow("page 5, three clicks 250 ms apart") << 5 << int(Via::EMail) << 3 << 250;
        QTest::newRow("page 5, four clicks 150 ms apart") << 5 << int(Via::EMail) << 4 << 150;
    }

    // Clicks each within the double-click interval of the one before are one gesture: page 6,
    // brought up by its first click, takes none of the rest, however long the burst lasts. The
    // events carry their times, and the harness clock moves on with them.
    void burstOfClicksStopsOnThePageItBringsUp() {
        QFETCH(int, from);
        QFETCH(int, syncVia);
        QFETCH(int, clicks);
        QFETCH(int, gap);
        const FixtureDb db = database(MasterSite);
        WizardHarness harness(pages());
        showPage(harness, db, Db::Master, qint16(syncVia), from);
        const QList<QVariantList> sites = db.rows(SiteStamps);
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
        const auto restore =
            qScopeGuard([] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(0); });
        harness.now = harness.now.addSecs(10);  // the page pressed first has long been shown
        auto* next = harness.control<QWidget>(from, QStringLiteral("Command2"));
        const QPoint spot = next->mapToGlobal(next->rect().center());
        ulong time = 100000;
        for (int click = 0; click < clicks; ++click, time += gap) {
            clickAt(harness, spot, time);
            harness.now = harness.now.addMSecs(gap);
        }

        QCOMPARE(harness.flow.current()->number(), 6);
        QCOMPARE(harness.ends, 0);
        QCOMPARE(db.rows(SiteStamps), sites);
        QVERIFY(!QFile::exists(shortcutFile()));

        // A deliberate click after the interval finishes as always.
        harness.now = harness.now.addMSecs(1000);
        clickAt(harness, spot, time + 1000);
        QCOMPARE(harness.ends, 1);
        QVERIFY(QFile::exists(shortcutFile()));
    }

    // Page 6's arrival fails to write and says so in a real message box; a second Space pressed
    // during the arrival, which reaches the box once it is shown, does not close it unread. A
    // Return after the interval does.
    void messageBoxOfAnArrivalTakesNoPressOfItsGesture() {
        const FixtureDb db = database(remoteSite);
        DialogPrompt dialogs;
        WizardHarness harness(pages(), dialogs);
        showPage(harness, db, Db::Remote, Via::Network, 4);
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
        const auto restore =
            qScopeGuard([] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(0); });
        harness.now = harness.now.addSecs(10);  // the page pressed first has long been shown
        bool openAfterBurst = false;
        bool closedAfterInterval = false;
        BoxWatch watch([&](QWidget* box) {
            auto* ok = box->findChild<QPushButton*>();
            pressKey(ok, Qt::Key_Space, 100100);
            openAfterBurst = box->isVisible();
            harness.now = harness.now.addMSecs(1000);
            pressKey(ok, Qt::Key_Return, 101100);
            closedAfterInterval = !box->isVisible();
            if (box->isVisible()) {
                static_cast<QDialog*>(box)->reject();
            }
        });

        pressKey(harness.control<QWidget>(4, QStringLiteral("Command2")), Qt::Key_Space, 100000);

        QCOMPARE(watch.boxes, 1);
        QCOMPARE(harness.flow.current()->number(), 6);
        QVERIFY(openAfterBurst);
        QVERIFY(closedAfterInterval);
    }

    // The window's close request comes while page 6 is being brought up: the program ends
    // before the page writes anything.
    void closeRequestWhilePageIsShownEndsBeforeItWrites() {
        const FixtureDb db = database(MasterSite);
        WizardFlow::PageMakers makers = pages();
        makers[5].make = [this](const WizardContext& context) {
            auto* page = new QNSyncSetup6(context, noteFile_);
            QCoreApplication::postEvent(page, new QCloseEvent);
            return page;
        };
        WizardHarness harness(makers);
        showPage(harness, db, Db::Master, Via::Network, 4);
        const QList<QVariantList> before = db.rows(SyncPreferences);

        harness.click(4, QStringLiteral("Command2"));

        QCOMPARE(harness.ends, 1);
        QCOMPARE(harness.visiblePageCount(), 0);
        QCOMPARE(db.rows(SyncPreferences), before);
        QVERIFY(harness.prompt.messages.isEmpty());
    }

    void heldKeyDoesNotRunThroughPages_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Space") << int(Qt::Key_Space) << QStringLiteral(" ");
        QTest::newRow("Return") << int(Qt::Key_Return) << QStringLiteral("\r");
    }

    // A key held down on page 5's Next repeats on the page it brings up; the repeats press
    // nothing there.
    void heldKeyDoesNotRunThroughPages() {
        QFETCH(int, key);
        QFETCH(QString, text);
        const FixtureDb db = database(MasterSite);
        WizardHarness harness(pages());
        showPage(harness, db, Db::Master, Via::EMail, 5);
        harness.flow.next(5);
        QCOMPARE(harness.flow.current()->number(), 6);
        auto* finish = harness.control<QPushButton>(6, QStringLiteral("Command1"));
        finish->setAutoDefault(true);  // as a button that takes Enter does
        finish->setFocus();

        for (int repeat = 0; repeat < 3; ++repeat) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, Qt::NoModifier, text, true);
                QApplication::sendEvent(finish, &event);
            }
        }

        QCOMPARE(harness.flow.current()->number(), 6);
        QCOMPARE(harness.ends, 0);
        QVERIFY(!QFile::exists(shortcutFile()));
    }

    // While page 6 writes, it has been drawn and the pointer is the wait cursor.
    void waitingPageIsDrawnUnderTheWaitCursor() {
        const FixtureDb db = database(MasterSite);
        WizardHarness harness(pages());
        int paintsWhileWriting = -1;
        Qt::CursorShape pointerWhileWriting = Qt::ArrowCursor;
        // Read while the write holds the database; the arrival reads the clock too, after it.
        harness.module.now = [&] {
            if (harness.settings().CurrentDb) {
                paintsWhileWriting = page6Paints_.paints;
                const QCursor* pointer = QGuiApplication::overrideCursor();
                pointerWhileWriting = pointer ? pointer->shape() : Qt::ArrowCursor;
            }
            return harness.now;
        };
        page6Paints_.paints = 0;
        showPage(harness, db, Db::Master, Via::Network, 4);

        harness.click(4, QStringLiteral("Command2"));

        QVERIFY(paintsWhileWriting > 0);
        QCOMPARE(pointerWhileWriting, Qt::WaitCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Page 1 chooses another database after page 6 was shown; the write into it fails. The
    // reset fields then show nothing of the first database, and Finish writes nothing at all.
    void anotherDatabaseWhoseWriteFailsGetsNothing() {
        const FixtureDb first = database(MasterSite);
        const FixtureDb second = database(remoteSite);
        WizardHarness harness(pages());
        showPage(harness, first, Db::Master, Via::Network, 6);
        QCOMPARE(field(harness, "Text4(0)")->text(), QStringLiteral("03/04/2001"));
        field(harness, "Text5")->setText(QStringLiteral("Typed before"));
        harness.click(6, QStringLiteral("Command3"));
        const QList<QVariantList> firstSites = first.rows(SiteStamps);
        const QList<QVariantList> secondSites = second.rows(SiteStamps);
        const QVariantList secondUser = second.rows(SyncPreferences).value(0);

        harness.settings().DatabasePath = second.path();
        harness.settings().DbType = Db::Remote;
        harness.flow.next(4);

        verifyNotWritten(harness, QStringLiteral("LF alone"));
        QCOMPARE(field(harness, "Text4(0)")->text(), QString());
        QCOMPARE(field(harness, "Text4(1)")->text(), QString());
        QCOMPARE(field(harness, "Text5")->text(), QStringLiteral("Vantrel"));
        harness.prompt.clear();
        harness.click(6, QStringLiteral("Command1"));

        verifyNotWritten(harness, QStringLiteral("LF alone"));
        QCOMPARE(harness.flow.current()->number(), 6);
        QCOMPARE(harness.ends, 0);
        QVERIFY(!QFile::exists(shortcutFile()));
        QCOMPARE(second.rows(SyncPreferences).value(0), secondUser);
        QCOMPARE(second.rows(SiteStamps), secondSites);
        QCOMPARE(first.rows(SiteStamps), firstSites);
    }

    // Finish tries a failed write again: while another program holds the file, it says so and
    // stops; once the file is free, it writes and finishes.
    void finishRetriesTheWriteThatFailed() {
        const FixtureDb db = database(MasterSite);
        const QVariantList before = db.rows(SyncPreferences).value(0);
        WizardHarness harness(pages());
        harness.module.databaseOptions.busyTimeoutMs = 200;
        LockHolder holder(db.path(), LockHolder::Lock::Write, PreferencesChange);
        QVERIFY(holder.holding());

        showPage(harness, db, Db::Master, Via::Network, 6);
        verifyNotWritten(harness, QStringLiteral("locked"));
        QCOMPARE(field(harness, "Text4(0)")->text(), QString());
        harness.prompt.clear();
        harness.click(6, QStringLiteral("Command1"));
        verifyNotWritten(harness, QStringLiteral("locked"));
        QCOMPARE(harness.ends, 0);
        QVERIFY(!QFile::exists(shortcutFile()));

        QVERIFY(holder.letGo());
        harness.prompt.clear();
        harness.click(6, QStringLiteral("Command1"));

        QVERIFY2(harness.prompt.messages.isEmpty(),
                 qPrintable(harness.prompt.messageTexts().join("|")));
        QCOMPARE(harness.ends, 1);
        QVERIFY(QFile::exists(shortcutFile()));
        const QVariantList after = db.rows(SyncPreferences).value(0);
        QCOMPARE(after.value(0).toByteArray(),
                 crLf({"[General]", "Other=kept", "[General]", "SyncPath=D:\\SYNC\\", "[Tuning]",
                       "T=1", "[Word Processing]", "[End]"}));
        QCOMPARE(after.value(2).toDouble(), ClockStamp);
        QVERIFY(before.value(2) != after.value(2));
    }

    // The other program changes the row while page 6 is about to write it, and lets go as the
    // wizard walks to page 6: the write waits for it, reads the changed row and keeps the change.
    void concurrentWritersChangeSurvives() {
        const FixtureDb db = database(MasterSite);
        WizardHarness harness(pages());
        harness.module.databaseOptions.busyTimeoutMs = 60000;
        LockHolder holder(db.path(), LockHolder::Lock::Write, PreferencesChange);
        QVERIFY(holder.holding());

        holder.tellToLetGo();
        showPage(harness, db, Db::Master, Via::Network, 6);
        QVERIFY(holder.letGo());

        QVERIFY2(harness.prompt.messages.isEmpty(),
                 qPrintable(harness.prompt.messageTexts().join("|")));
        QCOMPARE(db.rows(SyncPreferences).value(0).value(0).toByteArray(),
                 crLf({"[General]", "Other=kept", "[General]", "SyncPath=D:\\SYNC\\", "[Tuning]",
                       "T=1", "[Word Processing]", "[End]"}));
    }

    // Another program adds a remote site and makes another one corporate while Finish waits for
    // the file: the reset writes the partner rows as they are when it commits.
    void resetWritesThePartnersAsTheyAreWhenItCommits() {
        const FixtureDb db = database(MasterSite);
        WizardHarness harness(pages());
        showPage(harness, db, Db::Master, Via::Network, 6);
        field(harness, "Text4(0)")->setText(QStringLiteral("03/05/2001"));
        field(harness, "Text4(1)")->setText(QStringLiteral("09:00am"));
        harness.module.databaseOptions.busyTimeoutMs = 60000;
        LockHolder holder(db.path(), LockHolder::Lock::Write,
                          sitesSql({{4, "Northern Branch", "North", 3000001, 1.5, 1.5}}) +
                              QStringLiteral("UPDATE qn_site SET StartingID = 1 WHERE SiteID = 3"));
        QVERIFY(holder.holding());

        holder.tellToLetGo();
        harness.click(6, QStringLiteral("Command1"));
        QVERIFY(holder.letGo());

        QVERIFY2(harness.prompt.messages.isEmpty(),
                 qPrintable(harness.prompt.messageTexts().join("|")));
        QCOMPARE(harness.ends, 1);
        constexpr double Reset = 36955.375;  // 5 March 2001, 9:00am
        QCOMPARE(db.rows(SiteStamps), (QList<QVariantList>{{1, 36950.5, 1.5},
                                                           {2, Reset, ClockStamp},
                                                           {3, 36954.4375, 3.5},
                                                           {4, Reset, ClockStamp}}));
    }

    void lineBreakInAValueIsRefused_data() {
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << "'Ea' || char(13, 10) || 'st'"
                               << "\"Ea<CR><LF>st\"";
        QTest::newRow("NUL") << "'Ea' || char(0) || 'st'"
                             << "\"Ea<NUL>st\"";
    }

    // A site's short name from the database holds a line break or a NUL: nothing is written, and
    // the message names the value and the site it came from.
    void lineBreakInAValueIsRefused() {
        QFETCH(QString, shortName);
        QFETCH(QString, shown);
        const FixtureDb db = database(MasterSite);
        db.exec(
            QStringLiteral("UPDATE qn_site SET ShortName = %1 WHERE SiteID = 2").arg(shortName));
        const QVariantList before = db.rows(SyncPreferences).value(0);
        WizardHarness harness(pages());
        showPage(harness, db, Db::Master, Via::EMail, 5);

        harness.click(5, QStringLiteral("Command2"));

        verifyNotWritten(harness, shown);
        verifyNotWritten(harness, QStringLiteral("site \"Eastern Branch\""));
        QCOMPARE(db.rows(SyncPreferences).value(0), before);
        QCOMPARE(field(harness, "Text4(0)")->text(), QString());
    }

    void textThatARewriteWouldBreakIsLeftAsStored_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("why");
        QTest::newRow("LF only") << QByteArray("SyncPath=old\nUseEMail=1\n[Tuning]\n[End]\n")
                                 << QStringLiteral("LF alone");
        QTest::newRow("CR only") << QByteArray("[Tuning]\rT=1\r[End]\r")
                                 << QStringLiteral("CR alone");
        QTest::newRow("NUL before the last line")
            << QByteArray("[Tuning]\r\nT=1") + '\0' + QByteArray("\r\nKept=1\r\n[End]\r\n")
            << QStringLiteral("NUL");
        QTest::newRow("NUL with more text on its line")
            << QByteArray("[General]\r\n[Tuning]\r\nT=1") + '\0' + QByteArray("tail")
            << QStringLiteral("NUL");
        QTest::newRow("lone LF in a line to be replaced")
            << QByteArray("[General]\r\nSyncPath=old\nKept=1\r\n[Tuning]\r\n[End]\r\n")
            << QStringLiteral("\"SyncPath=old<LF>Kept=1\" holds a CR or LF alone");
    }

    void textThatARewriteWouldBreakIsLeftAsStored() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, why);
        const FixtureDb db = database(MasterSite);
        db.exec(
            QStringLiteral("UPDATE qn_users SET Preferences = CAST(? AS TEXT) WHERE Name = 'SYNC'"),
            {stored});
        const QVariantList before = db.rows(SyncPreferences).value(0);
        QCOMPARE(before.value(0).toByteArray(), stored);
        WizardHarness harness(pages());

        showPage(harness, db, Db::Master, Via::Network, 6);

        verifyNotWritten(harness, why);
        QCOMPARE(db.rows(SyncPreferences).value(0), before);
        // The refused write ended its transaction: another program writes at once.
        db.exec(QStringLiteral("UPDATE qn_users SET Time_Stamp = 9.5 WHERE Name = 'SYNC'"));
    }

    // A lone CR or LF inside a line of a CR LF text is part of that line, as the engine reads
    // it: the line is kept as it stands and the rest is written.
    void loneLineEndsInUntouchedLinesAreKept() {
        const FixtureDb db = database(MasterSite);
        db.exec(
            QStringLiteral("UPDATE qn_users SET Preferences = CAST(? AS TEXT) WHERE Name = 'SYNC'"),
            {crLf(
                {"[General]", "Note=one\ntwo", "Odd=a\rb", "SyncPath=old", "[Tuning]", "[End]"})});
        WizardHarness harness(pages());

        showPage(harness, db, Db::Master, Via::Network, 6);

        QVERIFY2(harness.prompt.messages.isEmpty(),
                 qPrintable(harness.prompt.messageTexts().join("|")));
        QCOMPARE(db.rows(SyncPreferences).value(0).value(0).toByteArray(),
                 crLf({"[General]", "Note=one\ntwo", "Odd=a\rb", "SyncPath=D:\\SYNC\\", "[Tuning]",
                       "[End]"}));
    }

    void untouchedLinesKeepTheirBytesAndStorage_data() {
        QTest::addColumn<QString>("storedAs");
        QTest::newRow("text in the Western code page") << QStringLiteral("text");
        QTest::newRow("bytes") << QStringLiteral("blob");
    }

    void untouchedLinesKeepTheirBytesAndStorage() {
        QFETCH(QString, storedAs);
        const FixtureDb db = database(MasterSite);
        const QByteArray stored =
            crLf({"[General]", "Greeting=Gr\xfc\xdf Gott \x93quoted\x94", "SyncPath=old",
                  "Caf\xc3\xa9=utf8", "[Tuning]", "[Word Processing]", "[End]"});
        const QString value = storedAs == QStringLiteral("text") ? QStringLiteral("CAST(? AS TEXT)")
                                                                 : QStringLiteral("?");
        db.exec(
            QStringLiteral("UPDATE qn_users SET Preferences = %1 WHERE Name = 'SYNC'").arg(value),
            {stored});
        WizardHarness harness(pages());

        showPage(harness, db, Db::Master, Via::Network, 6);

        QVERIFY2(harness.prompt.messages.isEmpty(),
                 qPrintable(harness.prompt.messageTexts().join("|")));
        const QVariantList after = db.rows(SyncPreferences).value(0);
        QCOMPARE(
            after.value(0).toByteArray(),
            crLf({"[General]", "Greeting=Gr\xfc\xdf Gott \x93quoted\x94", "SyncPath=D:\\SYNC\\",
                  "Caf\xc3\xa9=utf8", "[Tuning]", "[Word Processing]", "[End]"}));
        QCOMPARE(after.value(1).toString(), storedAs);
    }

    // A short name stored in the Western code page ("Zürich" with one byte for the ü) finds its
    // existing e-mail line, which is replaced in place with those bytes, not added again.
    void shortNameKeepsItsBytesWhenMatched() {
        const FixtureDb db = database(MasterSite);
        db.exec(QStringLiteral("UPDATE qn_site SET ShortName = CAST(? AS TEXT) WHERE SiteID = 2"),
                {QByteArray("Z\xfcrich")});
        db.exec(
            QStringLiteral("UPDATE qn_users SET Preferences = CAST(? AS TEXT) WHERE Name = 'SYNC'"),
            {crLf({"[General]", "Z\xfcrichEMail=old@east.example", "[Tuning]", "T=1",
                   "[Word Processing]", "[End]"})});
        WizardHarness harness(pages());
        showPage(harness, db, Db::Master, Via::EMail, 5);

        harness.click(5, QStringLiteral("Command2"));

        QCOMPARE(harness.flow.current()->number(), 6);
        QVERIFY2(harness.prompt.messages.isEmpty(),
                 qPrintable(harness.prompt.messageTexts().join("|")));
        const QByteArray stored = db.rows(SyncPreferences).value(0).value(0).toByteArray();
        QCOMPARE(stored.count("richEMail="), 1);
        QVERIFY2(stored.contains("\r\nWestEMail=\r\n"), stored.constData());
        QVERIFY2(stored.contains("[General]\r\nZ\xfcrichEMail=\r\n"), stored.constData());
        QVERIFY2(!stored.contains("old@east") && !stored.contains("\xef\xbf\xbd"),
                 stored.constData());
    }

    void noteFileThatCouldStallThePage_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("1 GiB sparse file") << false;
    }

    void noteFileThatCouldStallThePage() {
        QFETCH(bool, fifo);
        if (fifo) {
            QCOMPARE(::mkfifo(QFile::encodeName(noteFile_).constData(), 0600), 0);
        } else {
            QFile note(noteFile_);
            QVERIFY(note.open(QIODevice::WriteOnly));
            note.write("Start,");
            QVERIFY(note.resize(qint64(1) << 30));
        }
        const FixtureDb db = database(MasterSite);
        WizardHarness harness(pages());

        showPage(harness, db, Db::Master, Via::Network, 6);

        const QString shown = harness.control<NoteView>(6, QStringLiteral("Text3"))->toPlainText();
        if (fifo) {
            QCOMPARE(shown, QString());
        } else {
            QVERIFY(shown.startsWith(QStringLiteral("Start")));
            QVERIFY(shown.endsWith(noteCutNotice().trimmed()));
        }
        QVERIFY(harness.prompt.messages.isEmpty());
        QCOMPARE(field(harness, "Text4(0)")->text(), QStringLiteral("03/04/2001"));
    }
};

int main(int argc, char** argv) {
    if (const std::optional<int> holderStatus = LockHolder::runIfAsked(argc, argv)) {
        return *holderStatus;
    }
    QApplication app(argc, argv);
    UnseenWritesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_unseen_writes.moc"
