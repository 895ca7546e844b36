// Sync timestamps: the numbers the engine reads, the texts the completion page shows, and which
// texts a user may type.
#include <QTest>
#include <cmath>
#include <limits>

#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"

namespace {

// "hh:mmam/pm" built independently of the code under test.
QString twelveHourText(int hour, int minute) {
    // On a twelve-hour clock both 0 and 12 are shown as 12, because the remainder is 0 for each;
    // 13 becomes 1.
    const int shownHour = hour % 12 == 0 ? 12 : hour % 12;
    return QString::asprintf("%02d:%02d%s", shownHour, minute, hour < 12 ? "am" : "pm");
}

// The moment is copied into the returned clock, but the counter is reached through the pointer, so
// it must live as long as the clock is used.
Clock fixedClock(const QDateTime& moment, int* reads) {
    return [moment, reads] {
        ++*reads;
        return moment;
    };
}

}  // namespace

// A stamp counts days from 12/30/1899, with the time of day as a fraction cut to five decimals.
// The cut puts most minutes slightly too low, so the way back to text has to make up for it; the
// tests check each direction alone and then both together.
class SyncTimestampTest : public QObject {
    Q_OBJECT

private slots:
    void toSyncTimestamp_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("expected");
        QTest::newRow("day zero at midnight") << "12/30/1899"
                                              << "12:00am" << 0.0;
        QTest::newRow("1 Jan 1900 is day 2") << "1/1/1900"
                                             << "12:00am" << 2.0;
        // 10:31 is minute 631, and 631/1440 is 0.4381944, of which five decimals are kept. The
        // comparison of doubles is relative, with a tolerance far below 0.00001 at this size, so a
        // wrong fifth decimal is noticed.
        QTest::newRow("10:31am cut, not rounded") << "3/4/2001"
                                                  << "10:31am" << 36954.43819;
        QTest::newRow("10:30am") << "3/4/2001"
                                 << "10:30am" << 36954.4375;
        QTest::newRow("noon") << "3/4/2001"
                              << "12:00pm" << 36954.5;
        // 1439/1440 is 0.9993056. Rounding to five decimals would give .99931, so this row proves
        // the cut.
        QTest::newRow("last minute") << "3/4/2001"
                                     << "11:59pm" << 36954.9993;
        // With "am" the hour 12 means 0: five minutes are 0.0034722 of a day, and not a little
        // more than half a day.
        QTest::newRow("12:05am is after midnight") << "3/4/2001"
                                                   << "12:05am" << 36954.00347;
        // 785/1440 is 0.5451389, which is another value where rounding would end in 4 and cutting
        // ends in 3.
        QTest::newRow("01:05pm") << "3/4/2001"
                                 << "01:05pm" << 36954.54513;
        QTest::newRow("two-digit date") << "03/04/2001"
                                        << "10:31am" << 36954.43819;
        QTest::newRow("24-hour time") << "3/4/2001"
                                      << "22:31" << 36954.93819;
        QTest::newRow("leap day") << "2/29/2000"
                                  << "12:00am" << 36585.0;
        // The time is added to the day also below zero: 12/29/1899 is day -1, and noon makes it -1
        // + 0.5 = -0.5.
        QTest::newRow("before day zero") << "12/29/1899"
                                         << "12:00pm" << -0.5;
    }
    void toSyncTimestamp() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(double, expected);
        QCOMPARE(ToSyncTimestamp(date, time), expected);
    }

    void getTimestampReadsTheClockOnceAndDropsSeconds_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<double>("expected");
        // The 59 seconds are dropped, so the result is the same as for 10:31am exactly; rounding
        // to the nearest minute would give 10:32.
        QTest::newRow("10:31:59am")
            << QDateTime(QDate(2001, 3, 4), QTime(10, 31, 59)) << 36954.43819;
        QTest::newRow("just after midnight")
            << QDateTime(QDate(2001, 3, 4), QTime(0, 0, 30)) << 36954.0;
        QTest::newRow("just after noon")
            << QDateTime(QDate(2001, 3, 4), QTime(12, 5, 0)) << 36954.50347;
        // Dropping the seconds keeps this moment on its own day. Rounded up, it would become
        // midnight of 5 March.
        QTest::newRow("last second of the day")
            << QDateTime(QDate(2001, 3, 4), QTime(23, 59, 59)) << 36954.9993;
    }
    void getTimestampReadsTheClockOnceAndDropsSeconds() {
        QFETCH(QDateTime, now);
        QFETCH(double, expected);
        int reads = 0;
        QCOMPARE(GetTimestamp(fixedClock(now, &reads)), expected);
        // Date and time have to come from one reading. With two, a midnight between them could
        // join the old day to the new time.
        QCOMPARE(reads, 1);
    }

    void fromSyncTimestamp_data() {
        QTest::addColumn<QVariant>("stamp");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // A missing stamp is treated like the number 0 and shows day zero, unlike an unreadable
        // one, which gives two empty texts.
        QTest::newRow("absent") << QVariant() << "12/30/1899"
                                << "12:00am";
        QTest::newRow("null double") << QVariant(QMetaType::fromType<double>()) << "12/30/1899"
                                     << "12:00am";
        QTest::newRow("zero") << QVariant(0.0) << "12/30/1899"
                              << "12:00am";
        // .43819 of a day is 630.99 minutes. Cutting again on the way back would show 10:30am, so
        // the minute has to be rounded.
        QTest::newRow("10:31am, stored cut") << QVariant(36954.43819) << "03/04/2001"
                                             << "10:31am";
        QTest::newRow("10:30am") << QVariant(36954.4375) << "03/04/2001"
                                 << "10:30am";
        QTest::newRow("noon") << QVariant(36954.5) << "03/04/2001"
                              << "12:00pm";
        QTest::newRow("11:59pm") << QVariant(36954.9993) << "03/04/2001"
                                 << "11:59pm";
        QTest::newRow("a whole day's fraction stays on its day")
            << QVariant(36954.99965) << "03/04/2001"
            << "11:59pm";
        // .999999 of a day is 1439.9986 minutes, which would round to 1440, the next day's
        // midnight. The result must stay at the last minute of its own day.
        QTest::newRow("just below the next day") << QVariant(36954.999999) << "03/04/2001"
                                                 << "11:59pm";
        QTest::newRow("whole number") << QVariant(qint64(36954)) << "03/04/2001"
                                      << "12:00am";
        // A number held as text is converted, so the type of the stored value does not decide;
        // text that is no number is handled further down.
        QTest::newRow("number stored as text")
            << QVariant(QStringLiteral("36954.4375")) << "03/04/2001"
            << "10:30am";
        // The day is found by rounding down, not towards zero: -0.5 lies on day -1 with half a day
        // gone.
        QTest::newRow("negative: before day zero") << QVariant(-0.5) << "12/29/1899"
                                                   << "12:00pm";
        // 1900 was not a leap year, so day 60 is 28 February and day 61 is 1 March.
        QTest::newRow("day 60") << QVariant(60.0) << "02/28/1900"
                                << "12:00am";
        QTest::newRow("last writable day") << QVariant(2958465.9993) << "12/31/9999"
                                           << "11:59pm";
        QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << ""
                                      << "";
        QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << ""
                             << "";
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << ""
                                  << "";
        // One day past the last writable one would need a five-digit year, which readSyncDate
        // refuses, so nothing is shown.
        QTest::newRow("beyond year 9999") << QVariant(2958466.0) << ""
                                          << "";
        // No integer day count can hold this value, so the range must be tested before the number
        // is converted.
        QTest::newRow("far below year 1") << QVariant(-1e300) << ""
                                          << "";
    }
    void fromSyncTimestamp() {
        QFETCH(QVariant, stamp);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const SyncMoment moment = FromSyncTimestamp(stamp);
        QCOMPARE(moment.dateText, date);
        QCOMPARE(moment.timeText, time);
    }

    void everyMinuteRoundTrips_data() {
        QTest::addColumn<QDate>("day");
        QTest::newRow("day zero") << QDate(1899, 12, 30);
        QTest::newRow("4 March 2001") << QDate(2001, 3, 4);
        QTest::newRow("leap day") << QDate(2024, 2, 29);
        // Gives negative stamps with every possible fraction, where a mistake between rounding
        // down and rounding towards zero would move the day.
        QTest::newRow("before day zero") << QDate(1850, 6, 15);
        QTest::newRow("last writable day") << QDate(9999, 12, 31);
    }
    void everyMinuteRoundTrips() {
        QFETCH(QDate, day);
        // Typed dates may lack leading zeros but shown dates have them, so the test goes in with
        // the short form and expects the long one.
        const QString shortDate =
            QString::asprintf("%d/%d/%04d", day.month(), day.day(), day.year());
        const QString longDate =
            QString::asprintf("%02d/%02d/%04d", day.month(), day.day(), day.year());
        for (int minute = 0; minute < 24 * 60; ++minute) {
            const QString time = twelveHourText(minute / 60, minute % 60);
            // The cut loses less than 0.00001 of a day, which is under 0.864 seconds. That is far
            // less than half a minute, so rounding finds the original minute again.
            const SyncMoment moment = FromSyncTimestamp(ToSyncTimestamp(shortDate, time));
            QCOMPARE(moment.dateText, longDate);
            QCOMPARE(moment.timeText, time);
            // What the page shows is typed back unchanged.
            QCOMPARE(ToSyncTimestamp(moment.dateText, moment.timeText),
                     ToSyncTimestamp(shortDate, time));
        }
    }

    void dateTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");  // invalid: refused
        QTest::newRow("M/d/yyyy") << "3/4/2001" << QDate(2001, 3, 4);
        QTest::newRow("mm/dd/yyyy") << "03/04/2001" << QDate(2001, 3, 4);
        QTest::newRow("mixed widths") << "3/04/2001" << QDate(2001, 3, 4);
        // Read as day and month, this text would be a valid 12 January, so a swap would go
        // unnoticed without this row.
        QTest::newRow("month and day not swapped") << "12/1/2001" << QDate(2001, 12, 1);
        QTest::newRow("leap day") << "2/29/2000" << QDate(2000, 2, 29);
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("no leap day in 2001") << "2/29/2001" << QDate();
        QTest::newRow("month 13") << "13/1/2001" << QDate();
        QTest::newRow("month 0") << "0/1/2001" << QDate();
        QTest::newRow("day 32") << "3/32/2001" << QDate();
        QTest::newRow("year 0") << "1/1/0000" << QDate();
        // The year needs exactly four digits; no century is guessed for a shorter one.
        QTest::newRow("two-digit year") << "3/4/01" << QDate();
        QTest::newRow("five-digit year") << "3/4/20011" << QDate();
        QTest::newRow("dashes") << "3-4-2001" << QDate();
        QTest::newRow("year first") << "2001/03/04" << QDate();
        // The text is not trimmed first: surrounding blanks make it invalid, as the matching row
        // for times shows too.
        QTest::newRow("leading blank") << " 3/4/2001" << QDate();
        QTest::newRow("with a time") << "3/4/2001 10:31am" << QDate();
        // These are digits in Unicode's sense, and a pattern or conversion that accepts any digit
        // would let them through. Only 0 to 9 count.
        QTest::newRow("other digits") << QString::fromUtf8("٣/٤/٢٠٠١") << QDate();
        QTest::newRow("words") << "yesterday" << QDate();
    }
    void dateTexts() {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const std::optional<QDate> date = readSyncDate(text);
        // A refused text is compared as an invalid QDate, and two invalid dates are equal, so one
        // comparison serves both kinds of row.
        QCOMPARE(date.value_or(QDate()), expected);
        if (expected.isValid()) {
            return;
        }
        try {
            // The time given here is valid, so the exception can only be about the date.
            ToSyncTimestamp(text, QStringLiteral("10:31am"));
            // QFAIL records the failure and returns; it throws nothing, so the handler below does
            // not catch it.
            QFAIL("a refused date was accepted");
        } catch (const SyncTimestampError& error) {
            // The text is quoted as typed. For the empty row this means that a bare pair of
            // quotation marks must appear.
            QVERIFY2(error.text().contains(u'"' + text + u'"'), qPrintable(error.text()));
            QVERIFY2(error.text().contains(QLatin1String("not a date")), qPrintable(error.text()));
        }
    }

    void timeTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("expected");  // invalid: refused
        QTest::newRow("hh:mmam") << "10:31am" << QTime(10, 31);
        QTest::newRow("hh:mmpm") << "10:31pm" << QTime(22, 31);
        QTest::newRow("midnight") << "12:00am" << QTime(0, 0);
        QTest::newRow("after midnight") << "12:59am" << QTime(0, 59);
        QTest::newRow("noon") << "12:00pm" << QTime(12, 0);
        // A single blank before the marker is allowed, whereas two blanks are refused further
        // down.
        QTest::newRow("blank before pm") << "10:31 pm" << QTime(22, 31);
        QTest::newRow("upper case") << "10:31PM" << QTime(22, 31);
        QTest::newRow("blank and upper case") << "10:31 AM" << QTime(10, 31);
        QTest::newRow("one-digit hour") << "1:05pm" << QTime(13, 5);
        QTest::newRow("24-hour") << "22:31" << QTime(22, 31);
        QTest::newRow("24-hour midnight") << "00:00" << QTime(0, 0);
        QTest::newRow("24-hour one digit") << "9:05" << QTime(9, 5);
        QTest::newRow("empty") << "" << QTime();
        // A marker limits the hour to 1 to 12, so 13 is refused although "pm" would not contradict
        // it.
        QTest::newRow("13 with pm") << "13:00pm" << QTime();
        // Hour 0 belongs to the 24-hour form: "00:00" is accepted without a marker, but with "am"
        // midnight has to be written as 12.
        QTest::newRow("hour 0 with am") << "00:30am" << QTime();
        QTest::newRow("hour 24") << "24:00" << QTime();
        QTest::newRow("minute 60") << "10:60" << QTime();
        QTest::newRow("one-digit minute") << "10:5am" << QTime();
        QTest::newRow("two blanks") << "10:31  am" << QTime();
        // The marker may be all small or all capital letters, so ignoring case altogether would
        // accept too much.
        QTest::newRow("mixed case") << "10:31Am" << QTime();
        QTest::newRow("dotted marker") << "10:31 a.m." << QTime();
        QTest::newRow("seconds") << "10:31:59" << QTime();
        QTest::newRow("dot separator") << "10.31" << QTime();
        QTest::newRow("no separator") << "1031" << QTime();
        QTest::newRow("trailing blank") << "10:31am " << QTime();
        QTest::newRow("a date") << "3/4/2001" << QTime();
    }
    void timeTexts() {
        QFETCH(QString, text);
        QFETCH(QTime, expected);
        const std::optional<QTime> time = readSyncTime(text);
        QCOMPARE(time.value_or(QTime()), expected);
        if (expected.isValid()) {
            return;
        }
        try {
            // The date is valid here, so only the time can be refused, and the wording checked
            // below tells the two errors apart.
            ToSyncTimestamp(QStringLiteral("3/4/2001"), text);
            QFAIL("a refused time was accepted");
        } catch (const SyncTimestampError& error) {
            QVERIFY2(error.text().contains(u'"' + text + u'"'), qPrintable(error.text()));
            QVERIFY2(error.text().contains(QLatin1String("not a time")), qPrintable(error.text()));
        }
    }
};

// Dates, numbers and texts need no GUI, so a core application is enough and the tests run without
// a display.
QTEST_GUILESS_MAIN(SyncTimestampTest)
#include "test_sync_timestamp.moc"
