#pragma once

#include <QList>
#include <QString>
#include <optional>

struct WizardSettings;

// The engine's command line and the switch fragments that pages 2 and 3 store for it. Nothing
// here quotes or escapes a value: the engine receives each value exactly as it was entered.
namespace CommandLine {

inline const QString ExitFlag = QStringLiteral("/exit");
inline const QString WaitFlag = QStringLiteral("/wait");

// The units the engine knows, as typed on page 2.
inline const QString Minutes = QStringLiteral("Minutes");
inline const QString Hours = QStringLiteral("Hours");
inline const QString Days = QStringLiteral("Days");

// The interval value followed by the unit's letter ("1h"); nothing for a unit the engine does not
// know. The unit is compared exactly, case included.
std::optional<QString> IntervalSwitch(const QString& value, const QString& unit);

// "Sun" to "Sat" by index 0 to 6.
QString dayName(int day);

// "/days=" and the names of the ticked days (indexes 0 to 6, ascending); empty when none.
QString DaysSwitch(const QList<int>& tickedDays);

// "/hours=" and the ticked hours (0 to 23, ascending); empty when none.
QString HoursSwitch(const QList<int>& tickedHours);

// "/minutes=" and 15 times the selected option (0 to 3); "/minutes=0" when none is selected.
QString MinutesSwitch(std::optional<int> selectedOption);

// The whole line: database, user, interval, exit, hours, days, minutes, wait, in that order,
// each absent switch left out whole, except the minutes, which default to "/minutes=0".
QString CommandArgs(const WizardSettings& settings);

}  // namespace CommandLine
