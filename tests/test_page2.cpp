// The interval setup page: its controls, the defaults it shows, the four switch fragments its
// Next stores, and the interval and unit it refuses.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "Layout.h"
#include "UserInput.h"
#include "WizardHarness.h"

namespace {

// Shared by three refusal rows: an empty unit gets the same message as an empty interval, so the
// text names the interval even when the interval was filled in.
const QString intervalRequired = QStringLiteral("Sync Interval is required");
// One constant for the placement row and the accessibility check, so the caption shown and the
// caption spoken are held to the same string.
const QString WaitCaption = QStringLiteral("Add \"/wait\" to the Vantrel command line");

// The wizard on page 2, reached from page 1 past its checks.
struct OnPage2 {
    // start() has to run before next(1), which moves on from page 1 without clicking its button.
    // The page 2 tests therefore begin with nothing typed on page 1.
    OnPage2() {
        harness.flow.start();
        harness.flow.next(1);
    }

    QLineEdit* Text1() const { return harness.control<QLineEdit>(2, QStringLiteral("Text1")); }
    QComboBox* Combo1() const { return harness.control<QComboBox>(2, QStringLiteral("Combo1")); }
    QCheckBox* box(const QString& name) const { return harness.control<QCheckBox>(2, name); }
    // Builds the control-array name from a Sunday-based index: day(0) is "Check1(0)", Sun, and
    // day(6) is "Check1(6)", Sat.
    QCheckBox* day(int day) const { return box(QStringLiteral("Check1(%1)").arg(day)); }
    // Presses the real Next button instead of calling the flow, so the page's own checks and
    // storing run as they would for a user.
    void next() { harness.click(2, QStringLiteral("Command2")); }

    WizardHarness harness;
};

}  // namespace

// Each test, and each row of a data-driven test, builds its own OnPage2, so nothing ticked, typed
// or stored leaks from one case into the next. Tests with a matching _data slot run once per row
// of that table.
class Page2Test : public QObject {
    Q_OBJECT

private slots:
    void controlsAreDeclared_data() {
        const QString page = QStringLiteral("QNSyncSetup2");
        // The third value in a row is the expected parent. The seven day boxes name Frame1 there
        // and the other controls name the page, so a day box placed directly on the page would not
        // match its row.
        addPlacementRows({
            {"Label1(0)", "QLabel", page,
             "Synchronization Interval (The frequency Vantrel will wake up to see if it is time "
             "to run sync: one hour is recomended)."},
            {"Text1", "QLineEdit", page, ""},
            {"Combo1", "QComboBox", page, ""},
            {"Check2", "WrapCheckBox", page,
             "Close Vantrel when synchronization complete (unchecked will leave Vantrel open to "
             "run at the next command line specified interval)"},
            {"Check3", "QCheckBox", page, WaitCaption},
            {"Frame1", "QGroupBox", page, "Days of the week to run Vantrel"},
            {"Check1(0)", "QCheckBox", "Frame1", "Sun"},
            {"Check1(1)", "QCheckBox", "Frame1", "Mon"},
            {"Check1(2)", "QCheckBox", "Frame1", "Tue"},
            {"Check1(3)", "QCheckBox", "Frame1", "Wed"},
            {"Check1(4)", "QCheckBox", "Frame1", "Thu"},
            {"Check1(5)", "QCheckBox", "Frame1", "Fri"},
            {"Check1(6)", "QCheckBox", "Frame1", "Sat"},
            {"Command3", "QPushButton", page, "<< Previous"},
            {"Command2", "QPushButton", page, "Next >>"},
            {"Command1", "QPushButton", page, "Exit"},
        });
    }
    void controlsAreDeclared() {
        QFETCH(Placed, control);
        OnPage2 wizard;
        verifyPlaced(wizard.harness.page(2), control);
    }

    // The wait box's caption is shown within its own area and is what a screen reader speaks.
    void waitBoxSaysWhatItDoes() {
        OnPage2 wizard;
        QCheckBox* wait = wizard.box(QStringLiteral("Check3"));
        QCOMPARE(wait->text(), WaitCaption);
        // The query can return null for an object without an accessible interface, so the result
        // is verified before its name is read. QVERIFY leaves the test on failure, which keeps the
        // next line from using a null pointer.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(wait);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), WaitCaption);
        // One line of it is shorter than the box is wide, and the box is three lines tall.
        QVERIFY(wait->fontMetrics().horizontalAdvance(WaitCaption) < wait->width());
    }

    void firstVisit() {
        OnPage2 wizard;
        QCOMPARE(wizard.Text1()->text(), QStringLiteral("1"));
        QCOMPARE(wizard.Combo1()->currentText(), QStringLiteral("Hours"));
        QVERIFY(wizard.Combo1()->isEditable());
        // The combo box offers no entries: "Hours" is only text in its edit field. A unit is
        // therefore typed, not picked, which is why the other tests write through lineEdit().
        QCOMPARE(wizard.Combo1()->count(), 0);
        // findChildren searches the whole subtree, so the day boxes inside Frame1 are covered
        // along with the boxes that sit directly on the page. The object name in the message tells
        // which box was ticked.
        for (QCheckBox* box : wizard.harness.page(2)->findChildren<QCheckBox*>()) {
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        }

        // Nothing is touched before Next, which shows that the defaults alone pass the page's
        // checks.
        wizard.next();

        const WizardSettings& settings = wizard.harness.settings();
        QCOMPARE(settings.IntervalValue, QStringLiteral("1"));
        QCOMPARE(settings.IntervalUnit, QStringLiteral("Hours"));
        // The fragment joins the interval to a one-letter unit: "1" and "Hours" give "1h". There
        // is no "/interval=" in it; that prefix first appears in the command line of page 4.
        QCOMPARE(settings.IntervalSwitch, QStringLiteral("1h"));
        // An option left alone is stored as an empty string, not as a bare "/days=", so page 4 can
        // leave it out of the line.
        QVERIFY(settings.DaysSwitch.isEmpty());
        QVERIFY(settings.ExitSwitch.isEmpty());
        QVERIFY(settings.WaitSwitch.isEmpty());
        QCOMPARE(wizard.harness.flow.current(), wizard.harness.page(3));
    }

    void fragments_data() {
        // The first five columns are what the user enters, the last four what Next must store.
        // Values are streamed into a row in this order, so a column added or moved here needs the
        // same change in each row.
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QString>("intervalSwitch");
        QTest::addColumn<QString>("daysSwitch");
        QTest::addColumn<QString>("exitSwitch");
        QTest::addColumn<QString>("waitSwitch");
        QTest::newRow("15 minutes") << "15"
                                    << "Minutes" << QList<int>() << false << false << "15m"
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("2 days") << "2"
                                << "Days" << QList<int>() << false << false << "2d"
                                << ""
                                << ""
                                << "";
        // The interval is not checked for being a number. Any text that isn't empty is accepted,
        // so "abc" with Hours is stored as "abch".
        QTest::newRow("text interval") << "abc"
                                       << "Hours" << QList<int>() << false << false << "abch"
                                       << ""
                                       << ""
                                       << "";
        // Neither the leading blank nor the inner one is trimmed: " 1 2" becomes " 1 2h". Page 4
        // has a row that carries this same value into the command line.
        QTest::newRow("blanks stay") << " 1 2"
                                     << "Hours" << QList<int>() << false << false << " 1 2h"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("Mon Wed Fri") << "1"
                                     << "Hours" << QList<int>{1, 3, 5} << false << false << "1h"
                                     << "/days=Mon,Wed,Fri"
                                     << ""
                                     << "";
        // The boxes are ticked in a scrambled order, 6, 0, 5 and so on, yet the names come out
        // from Sun to Sat. The order follows the box index, not the order of the clicks.
        QTest::newRow("all days") << "1"
                                  << "Hours" << QList<int>{6, 0, 5, 1, 4, 2, 3} << false << false
                                  << "1h"
                                  << "/days=Sun,Mon,Tue,Wed,Thu,Fri,Sat"
                                  << ""
                                  << "";
        // A single day, and the last index, gives "/days=Sat" with no comma before or after it.
        QTest::newRow("Sat alone") << "1"
                                   << "Hours" << QList<int>{6} << false << false << "1h"
                                   << "/days=Sat"
                                   << ""
                                   << "";
        QTest::newRow("close") << "1"
                               << "Hours" << QList<int>() << true << false << "1h"
                               << ""
                               << "/exit"
                               << "";
        QTest::newRow("wait") << "1"
                              << "Hours" << QList<int>() << false << true << "1h"
                              << ""
                              << ""
                              << "/wait";
        // Sets every option at once to show that the four fragments are built side by side and do
        // not disturb each other.
        QTest::newRow("everything") << "30"
                                    << "Minutes" << QList<int>{0, 6} << true << true << "30m"
                                    << "/days=Sun,Sat"
                                    << "/exit"
                                    << "/wait";
    }
    void fragments() {
        QFETCH(QString, interval);
        QFETCH(QString, unit);
        QFETCH(QList<int>, days);
        QFETCH(bool, close);
        QFETCH(bool, wait);
        OnPage2 wizard;
        retype(wizard.Text1(), interval);
        // lineEdit() exists only because the combo box is editable; for a box that is not, Qt
        // returns null here.
        retype(wizard.Combo1()->lineEdit(), unit);
        // tick() clicks, and a second click clears a check box again, so a day must not appear
        // twice in a row's list.
        for (int day : days) {
            tick(wizard.day(day));
        }
        if (close) {
            tick(wizard.box(QStringLiteral("Check2")));
        }
        if (wait) {
            tick(wizard.box(QStringLiteral("Check3")));
        }

        wizard.next();

        const WizardSettings& settings = wizard.harness.settings();
        // An accepted page shows no message. Checked first, this makes an unexpected refusal fail
        // here instead of as a puzzling mismatch in the stored values.
        QVERIFY(wizard.harness.prompt.messages.isEmpty());
        // The raw texts are stored beside the fragment and exactly as typed. The page needs them
        // to fill its fields again on a return, since "15m" alone is not what the user entered.
        QCOMPARE(settings.IntervalValue, interval);
        QCOMPARE(settings.IntervalUnit, unit);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH of their own.
        QTEST(settings.IntervalSwitch, "intervalSwitch");
        QTEST(settings.DaysSwitch, "daysSwitch");
        QTEST(settings.ExitSwitch, "exitSwitch");
        QTEST(settings.WaitSwitch, "waitSwitch");
        QCOMPARE(wizard.harness.flow.current(), wizard.harness.page(3));
    }

    // Every refusal is one "Required Field" message; the page stays and page 3 is not made.
    void refusals_data() {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("intervalValue");  // as stored after the refusal
        QTest::addColumn<QString>("intervalUnit");
        const QString units = QStringLiteral("Sync Interval unit must be Minutes, Hours or Days");
        // The interval is checked first, and its refusal stops everything after it: "Days" was
        // typed but the stored unit is still "Hours", and the stored interval is still the default
        // "1".
        QTest::newRow("no interval") << ""
                                     << "Days" << intervalRequired << "1"
                                     << "Hours";
        // Here the interval has already been stored as "5" when the empty unit is refused. Storing
        // goes field by field, so a refusal can leave the first field updated and the second as it
        // was.
        QTest::newRow("no unit") << "5"
                                 << "" << intervalRequired << "5"
                                 << "Hours";
        // Two empty fields still give one message, because the check of the interval ends the step
        // before the unit is looked at.
        QTest::newRow("neither") << ""
                                 << "" << intervalRequired << "1"
                                 << "Hours";
        // The unit is compared with its case, so "hours" is refused. It is stored all the same:
        // the test for a known unit comes after both raw texts have been kept.
        QTest::newRow("lower-case unit") << "5"
                                         << "hours" << units << "5"
                                         << "hours";
        QTest::newRow("other unit") << "5"
                                    << "Weeks" << units << "5"
                                    << "Weeks";
        // The unit is not trimmed either, so one trailing blank is enough to make "Hours "
        // unknown.
        QTest::newRow("unit with a blank") << "5"
                                           << "Hours " << units << "5"
                                           << "Hours ";
    }
    void refusals() {
        QFETCH(QString, interval);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        OnPage2 wizard;
        retype(wizard.Text1(), interval);
        retype(wizard.Combo1()->lineEdit(), unit);

        wizard.next();

        const auto& messages = wizard.harness.prompt.messages;
        // The count is verified before messages[0] is read; a failed QCOMPARE returns, so an empty
        // list is never indexed.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("Required Field"));
        QCOMPARE(messages[0].text, message);
        QCOMPARE(wizard.harness.flow.current(), wizard.harness.page(2));
        // page(3) is null until the flow first arrives there, which makes it a sharper check than
        // current(): it shows that page 3 was not even visited in passing.
        QVERIFY(!wizard.harness.page(3));
        QTEST(wizard.harness.settings().IntervalValue, "intervalValue");
        QTEST(wizard.harness.settings().IntervalUnit, "intervalUnit");
        // On a fresh wizard a refusal leaves the fragment empty, even in the rows where the raw
        // interval and unit were stored.
        QVERIFY(wizard.harness.settings().IntervalSwitch.isEmpty());
    }

    // An unknown unit after an earlier Next must not let the earlier interval go on to page 4.
    void unknownUnitNeverPassesAnEarlierInterval() {
        OnPage2 wizard;
        // This first Next succeeds with the defaults and stores "1h", the leftover that the second
        // Next must not carry forward.
        wizard.next();
        wizard.harness.click(3, QStringLiteral("Command3"));
        retype(wizard.Combo1()->lineEdit(), QStringLiteral("Fortnights"));

        wizard.next();

        QCOMPARE(wizard.harness.prompt.messages.size(), 1);
        QCOMPARE(wizard.harness.flow.current(), wizard.harness.page(2));
        // Page 3 exists by now because of the first pass, so its absence can't be tested as in
        // refusals(). Staying on page 2 and never having made page 4 is checked instead.
        QVERIFY(!wizard.harness.page(4));
    }

    void returnShowsWhatWasStored() {
        OnPage2 wizard;
        // The values differ from the defaults "1" and "Hours", so a page that merely reset itself
        // on return would fail the comparisons below.
        retype(wizard.Text1(), QStringLiteral("15"));
        retype(wizard.Combo1()->lineEdit(), QStringLiteral("Minutes"));
        tick(wizard.day(1));
        tick(wizard.box(QStringLiteral("Check3")));
        wizard.next();
        wizard.harness.click(3, QStringLiteral("Command3"));

        QCOMPARE(wizard.Text1()->text(), QStringLiteral("15"));
        QCOMPARE(wizard.Combo1()->currentText(), QStringLiteral("Minutes"));
        QVERIFY(wizard.day(1)->isChecked());
        QVERIFY(wizard.box(QStringLiteral("Check3"))->isChecked());
        // A day that was never ticked must stay clear, which rules out a return that ticks more
        // than was stored.
        QVERIFY(!wizard.day(0)->isChecked());

        // Typed, then left by Previous: nothing stored, so the next arrival shows "15" again.
        retype(wizard.Text1(), QStringLiteral("99"));
        // On this page Command3 leads back to page 1 and, unlike Command2, stores nothing. The
        // arrival after it fills the field from the settings, which still hold "15", and
        // overwrites the "99".
        wizard.harness.click(2, QStringLiteral("Command3"));
        wizard.harness.flow.next(1);
        QCOMPARE(wizard.Text1()->text(), QStringLiteral("15"));
    }
};

// QTEST_MAIN supplies main(), with the application object that widgets need, and runs the private
// slots. The include after it brings in the meta-object code for a Q_OBJECT class defined in a
// .cpp file.
QTEST_MAIN(Page2Test)
#include "test_page2.moc"
