// The time setup page: its 24 hour boxes and four minute options, the two switch fragments its
// Next stores, and the minute option kept across returns.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "Layout.h"
#include "UserInput.h"
#include "WizardHarness.h"

namespace {

// The wizard on page 3, reached past the checks of the pages before.
struct OnPage3 {
    // Pages 1 and 2 are passed through the flow, not by their Next buttons, so these tests depend
    // on no input made there. The order is fixed: each next() names the page being left.
    OnPage3() {
        harness.flow.start();
        harness.flow.next(1);
        harness.flow.next(2);
    }

    // The index is the hour on a 24-hour clock, 0 to 23, although the captions use am and pm:
    // hour(17) is the box labelled "5:00 pm".
    QCheckBox* hour(int hour) const {
        return harness.control<QCheckBox>(3, QStringLiteral("Check2(%1)").arg(hour));
    }
    // The option is a position, not a number of minutes: 0, 1, 2 and 3 stand for :00, :15, :30 and
    // :45.
    QRadioButton* minute(int option) const {
        return harness.control<QRadioButton>(3, QStringLiteral("Option1(%1)").arg(option));
    }
    void next() { harness.click(3, QStringLiteral("Command2")); }
    void previous() { harness.click(3, QStringLiteral("Command3")); }

    WizardHarness harness;
};

}  // namespace

class Page3Test : public QObject {
    Q_OBJECT

private slots:
    void framesAndOptionsAreDeclared() {
        OnPage3 wizard;
        // Mind the names: Frame2 holds the hours and Frame1 the minutes.
        auto* hours = wizard.harness.control<QGroupBox>(3, QStringLiteral("Frame2"));
        auto* minutes = wizard.harness.control<QGroupBox>(3, QStringLiteral("Frame1"));
        QCOMPARE(hours->title(), QStringLiteral("Hours of the day to run Vantrel"));
        QCOMPARE(minutes->title(), QStringLiteral("Minutes past the hour to execute Vantrel"));
        const QStringList options = {":00", ":15", ":30", ":45"};
        for (int option = 0; option < options.size(); ++option) {
            QRadioButton* button = wizard.minute(option);
            // The shared parent matters beyond layout. Radio buttons exclude each other among
            // siblings, so an option placed in another parent could stay checked beside these.
            QCOMPARE(button->parentWidget(), minutes);
            QCOMPARE(button->text(), options[option]);
        }
    }

    void hourBoxesAreDeclared_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("caption");
        // The list starts with "12" so that hour % 12 can index it directly. Hour 0 gives "12:00
        // am", hour 12 gives "12:00 pm", and hour 17 gives clock[5], "5:00 pm".
        const QStringList clock = {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
        for (int hour = 0; hour < 24; ++hour) {
            const QString caption = clock[hour % 12] + (hour < 12 ? ":00 am" : ":00 pm");
            QTest::addRow("%d", hour) << hour << caption;
        }
    }
    void hourBoxesAreDeclared() {
        QFETCH(int, hour);
        QFETCH(QString, caption);
        OnPage3 wizard;
        QCheckBox* box = wizard.hour(hour);
        QVERIFY(box);
        QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("Frame2"));
        QCOMPARE(box->text(), caption);
    }

    void firstVisit() {
        OnPage3 wizard;
        QVERIFY(wizard.minute(0)->isChecked());
        for (int hour = 0; hour < 24; ++hour) {
            QVERIFY(!wizard.hour(hour)->isChecked());
        }

        wizard.next();

        // The two fragments differ when nothing is chosen: no hour gives an empty string, while
        // the minutes are written even for the default, as "/minutes=0".
        QVERIFY(wizard.harness.settings().HoursSwitch.isEmpty());
        QCOMPARE(wizard.harness.settings().MinutesSwitch, QStringLiteral("/minutes=0"));
        QCOMPARE(wizard.harness.flow.current(), wizard.harness.page(4));
    }

    void fragments_data() {
        QTest::addColumn<QList<int>>("hours");
        QTest::addColumn<int>("minuteOption");
        QTest::addColumn<QString>("hoursSwitch");
        QTest::addColumn<QString>("minutesSwitch");
        QList<int> allHours;
        // Counts down so that the boxes are ticked from 23 to 0. The expected switch still runs
        // from 0 to 23, so the result can't depend on the click order.
        for (int hour = 23; hour >= 0; --hour) {
            allHours << hour;
        }
        QTest::newRow("8 am, noon, 5 pm, :30") << QList<int>{17, 8, 12} << 2 << "/hours=8,12,17"
                                               << "/minutes=30";
        // Hour 0 has to appear as "/hours=0" and not be taken for "no hour chosen", which would
        // leave the switch empty.
        QTest::newRow("midnight alone") << QList<int>{0} << 0 << "/hours=0"
                                        << "/minutes=0";
        QTest::newRow("7 am, no leading zero") << QList<int>{7} << 1 << "/hours=7"
                                               << "/minutes=15";
        QTest::newRow("11 pm, :45") << QList<int>{23} << 3 << "/hours=23"
                                    << "/minutes=45";
        QTest::newRow("all 24")
            << allHours << 0
            << "/hours=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23"
            << "/minutes=0";
        QTest::newRow("none, :15") << QList<int>() << 1 << ""
                                   << "/minutes=15";
    }
    void fragments() {
        QFETCH(QList<int>, hours);
        QFETCH(int, minuteOption);
        OnPage3 wizard;
        for (int hour : hours) {
            tick(wizard.hour(hour));
        }
        // Option 0 is checked on arrival, and clicking a checked radio button leaves it checked,
        // so rows with option 0 work like the others.
        tick(wizard.minute(minuteOption));
        // Picking one option must have cleared the default; otherwise two would be checked and the
        // stored minutes would be ambiguous.
        for (int option = 0; option < 4; ++option) {
            QCOMPARE(wizard.minute(option)->isChecked(), option == minuteOption);
        }

        wizard.next();

        QTEST(wizard.harness.settings().HoursSwitch, "hoursSwitch");
        QTEST(wizard.harness.settings().MinutesSwitch, "minutesSwitch");
    }

    void nextRebuildsTheHoursFromTheBoxes() {
        OnPage3 wizard;
        tick(wizard.hour(9));
        wizard.next();
        wizard.harness.click(4, QStringLiteral("Command3"));
        // The box is still ticked after the return, so this second click clears it.
        tick(wizard.hour(9));

        wizard.next();

        // The switch from the first pass was "/hours=9". Finding it empty shows that Next replaces
        // the stored text, even when there are no hours to write.
        QVERIFY(wizard.harness.settings().HoursSwitch.isEmpty());
    }

    void returnKeepsTheMinuteOptionOnceStored() {
        OnPage3 wizard;
        // Option 3 is used because the default is option 0, so a page that selected ":00" again
        // would be noticed.
        tick(wizard.minute(3));
        wizard.next();
        wizard.harness.click(4, QStringLiteral("Command3"));
        QVERIFY(wizard.minute(3)->isChecked());
        QVERIFY(!wizard.minute(0)->isChecked());
    }

    // Until a Next has stored the minutes, every arrival selects ":00" again.
    void returnBeforeAnyNextSelectsZeroMinutes() {
        OnPage3 wizard;
        tick(wizard.minute(2));
        tick(wizard.hour(5));
        // Previous stores no minutes, so the coming arrival finds none and goes back to ":00",
        // dropping the choice of ":30".
        wizard.previous();
        wizard.harness.flow.next(2);
        QVERIFY(wizard.minute(0)->isChecked());
        QVERIFY(!wizard.minute(2)->isChecked());
        // The hour box keeps its tick although nothing was stored: the arrival resets the minute
        // option but leaves the hours as they are.
        QVERIFY(wizard.hour(5)->isChecked());
    }
};

QTEST_MAIN(Page3Test)
#include "test_page3.moc"
