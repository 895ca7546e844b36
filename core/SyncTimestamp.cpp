#include "core/SyncTimestamp.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>
#include <iterator>

namespace {

constexpr int MinutesPerDay = 1440;
constexpr qint64 MSecsPerMinute = 60 * 1000;
constexpr double FractionScale = 100000.0;  // the fraction of the day keeps five decimals

// Day 0 of the sync timestamp, as the engine counts days.
QDate dayZero() {
    return QDate(1899, 12, 30);
}

// The latest minute of the day; a stored fraction that rounds up to a full day shows it, so a
// prefilled moment is never later than the stored one and stays on the stored day.
constexpr int LastMinuteOfDay = MinutesPerDay - 1;

// Day counts whose date can be written with a four-digit year, and so read back.
qint64 firstWritableDay() {
    return dayZero().daysTo(QDate(1, 1, 1));
}
qint64 lastWritableDay() {
    return dayZero().daysTo(QDate(9999, 12, 31));
}

QString dateFailure(const QString& text) {
    //: %1: the date as typed; 03/04/2001 is the form the date takes and stays as it is
    return QCoreApplication::translate("SyncTimestamp",
                                       "\"%1\" is not a date; use month/day/year, e.g. 03/04/2001.")
        .arg(text);
}

QString timeFailure(const QString& text) {
    //: %1: the time as typed; 10:31am, 10:31 PM and 22:31 are forms the time takes and stay as they
    //: are
    return QCoreApplication::translate("SyncTimestamp",
                                       "\"%1\" is not a time; use e.g. 10:31am, 10:31 PM or 22:31.")
        .arg(text);
}

std::optional<QTime> readTwelveHourTime(int hour, int minute, const QString& half) {
    if (hour < 1 || hour > 12) {
        return std::nullopt;
    }
    const bool afternoon = half.compare(QLatin1String("pm"), Qt::CaseInsensitive) == 0;
    return QTime(hour % 12 + (afternoon ? 12 : 0), minute);
}

}  // namespace

SyncTimestampError::SyncTimestampError(const QString& text) : UserError(text) {}

std::optional<QDate> readSyncDate(const QString& text) {
    // "M/d/yyyy" and "mm/dd/yyyy": one- or two-digit month and day, four-digit year.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(),
                     match.captured(2).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

std::optional<QTime> readSyncTime(const QString& text) {
    // "hh:mmam", also with a blank before the half-day marker, upper-case markers, one-digit
    // hours, or a 24-hour "HH:mm" without any marker.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?: ?(am|pm|AM|PM))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (minute > 59) {
        return std::nullopt;
    }
    const QString half = match.captured(3);
    if (!half.isEmpty()) {
        return readTwelveHourTime(hour, minute, half);
    }
    if (hour > 23) {
        return std::nullopt;
    }
    return QTime(hour, minute);
}

// Whole days since day 0, plus the minute of the day as a fraction cut to five decimals.
double ToSyncTimestamp(QDate date, QTime time) {
    const qint64 days = dayZero().daysTo(date);
    const int minutes = time.hour() * 60 + time.minute();
    // In this order, in double, as the engine computes it.
    const double fraction =
        std::floor(minutes / double(MinutesPerDay) * FractionScale) / FractionScale;
    return double(days) + fraction;
}

double ToSyncTimestamp(const QString& dateText, const QString& timeText) {
    const std::optional<QDate> date = readSyncDate(dateText);
    if (!date) {
        throw SyncTimestampError(dateFailure(dateText));
    }
    const std::optional<QTime> time = readSyncTime(timeText);
    if (!time) {
        throw SyncTimestampError(timeFailure(timeText));
    }
    return ToSyncTimestamp(*date, *time);
}

double LocalStamps::of(const QDateTime& reading) {
    // The same value as the moment written out as "M/d/yyyy" and "hh:mmam/pm" and read back:
    // the seconds fall away.
    if (reading.timeSpec() == Qt::LocalTime) {
        return ToSyncTimestamp(reading.date(), reading.time());
    }
    const qint64 msecs = reading.toMSecsSinceEpoch();
    const qint64 minute = msecs / MSecsPerMinute - (msecs % MSecsPerMinute < 0 ? 1 : 0);
    if (!offsetMSecs_ || minute != minute_) {
        minute_ = minute;
        offsetMSecs_ = qint64(reading.toLocalTime().offsetFromUtc()) * 1000;
    }
    // The local wall clock, written as a UTC moment so that reading its fields looks nothing up.
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(msecs + *offsetMSecs_, Qt::UTC);
    return ToSyncTimestamp(wall.date(), wall.time());
}

double GetTimestamp(const Clock& clock) {
    return LocalStamps().of(clock());
}

namespace {

char16_t digit(int value) {
    return char16_t(u'0' + value % 10);
}

// "MM/dd/yyyy" and "hh:mmam/pm", written digit by digit: a master's dry run shows both for each
// of thousands of sites; with QDate's and QTime's formatter it took 1.69 times the plain program's
// time at 20,000 sites against 1.43 so.
QString dateText(QDate date) {
    const int month = date.month();
    const int day = date.day();
    const int year = date.year();
    const char16_t text[] = {digit(month / 10),  digit(month),      u'/',
                             digit(day / 10),    digit(day),        u'/',
                             digit(year / 1000), digit(year / 100), digit(year / 10),
                             digit(year)};
    return QString(reinterpret_cast<const QChar*>(text), std::size(text));
}

QString timeText(int minuteOfDay) {
    const int hour = minuteOfDay / 60;
    const int minute = minuteOfDay % 60;
    const int shownHour = hour % 12 == 0 ? 12 : hour % 12;
    const char16_t text[] = {
        digit(shownHour / 10), digit(shownHour),        u':', digit(minute / 10),
        digit(minute),         hour < 12 ? u'a' : u'p', u'm'};
    return QString(reinterpret_cast<const QChar*>(text), std::size(text));
}

}  // namespace

SyncMoment FromSyncTimestamp(const QVariant& stamp) {
    double value = 0.0;
    if (!stamp.isNull()) {
        bool isNumber = false;
        value = stamp.toDouble(&isNumber);
        if (!isNumber) {
            return {};  // nothing that can be shown as a moment
        }
    }
    const double wholeDays = std::floor(value);
    if (!std::isfinite(value) || wholeDays < double(firstWritableDay()) ||
        wholeDays > double(lastWritableDay())) {
        return {};
    }
    // The encoding cuts the fraction, so the nearest minute, not the one below, is the encoded one.
    const int minute =
        std::min(int(std::lround((value - wholeDays) * MinutesPerDay)), LastMinuteOfDay);
    return {dateText(dayZero().addDays(qint64(wholeDays))), timeText(minute)};
}
