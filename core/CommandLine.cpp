/*
 * Turns wizard choices into switch fragments and joins them into one command line. The fragment
 * builders keep no state and return text without a leading blank; CommandArgs adds the blanks. It
 * reads fragments already stored in the settings and builds only a missing minutes switch itself,
 * so the others must be stored before it runs.
 */
#include "core/CommandLine.h"

#include <QStringList>
#include <array>

#include "core/WizardSettings.h"

namespace {

const std::array<QString, 7> dayNames = {
    QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
    QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
};

// "/name=" and the items joined with ","; empty when there are none.
QString listSwitch(const QString& name, const QStringList& items) {
    // Without this, an empty choice would yield "/days=" with no value, which appendWhenSet would
    // not drop.
    if (items.isEmpty()) {
        return {};
    }
    return QLatin1Char('/') + name + QLatin1Char('=') + items.join(QLatin1Char(','));
}

void appendWhenSet(QString& line, const QString& fragment) {
    if (!fragment.isEmpty()) {
        line += QLatin1Char(' ') + fragment;
    }
}

}  // namespace

std::optional<QString> CommandLine::IntervalSwitch(const QString& value, const QString& unit) {
    if (unit == Minutes) {
        return value + QLatin1Char('m');
    }
    if (unit == Hours) {
        return value + QLatin1Char('h');
    }
    if (unit == Days) {
        return value + QLatin1Char('d');
    }
    return std::nullopt;
}

QString CommandLine::dayName(int day) {
    // at() throws std::out_of_range outside 0 to 6; a negative day becomes a huge index in the
    // cast and throws too.
    return dayNames.at(std::size_t(day));
}

QString CommandLine::DaysSwitch(const QList<int>& tickedDays) {
    QStringList names;
    for (int day : tickedDays) {
        names << dayName(day);
    }
    // Days 1 and 3 give "/days=Mon,Wed"; the caller's order and any duplicates are kept.
    return listSwitch(QStringLiteral("days"), names);
}

QString CommandLine::HoursSwitch(const QList<int>& tickedHours) {
    QStringList hours;
    for (int hour : tickedHours) {
        hours << QString::number(hour);
    }
    return listSwitch(QStringLiteral("hours"), hours);
}

QString CommandLine::MinutesSwitch(std::optional<int> selectedOption) {
    return QStringLiteral("/minutes=") + QString::number(15 * selectedOption.value_or(0));
}

QString CommandLine::CommandArgs(const WizardSettings& settings) {
    QString line = QStringLiteral("/db=") + settings.DatabasePath;
    line += QStringLiteral(" /user=") + settings.SyncUser;
    // The stored interval is a bare value such as "1h", unlike the other fragments, so its switch
    // name is added here.
    if (!settings.IntervalSwitch.isEmpty()) {
        line += QStringLiteral(" /interval=") + settings.IntervalSwitch;
    }
    appendWhenSet(line, settings.ExitSwitch);
    appendWhenSet(line, settings.HoursSwitch);
    appendWhenSet(line, settings.DaysSwitch);
    appendWhenSet(line, settings.MinutesSwitch.isEmpty() ? MinutesSwitch(std::nullopt)
                                                         : settings.MinutesSwitch);
    appendWhenSet(line, settings.WaitSwitch);
    return line;
}
