#pragma once

#include <QList>
#include <optional>

struct WizardSettings;

// Page 3: the hours of the day the engine runs at and the minute past the hour.
namespace TimeSetup {

inline constexpr int HourCount = 24;
inline constexpr int MinuteOptionCount = 4;  // :00, :15, :30, :45

// Arrival: whether ":00" is to be selected, as it is until the first Next stored the minutes.
bool selectsFirstMinute(const WizardSettings& settings);

// Next: the hours switch from the ticked hours (0 to 23, ascending) and the minutes switch from
// the selected option (0 to 3); never refuses.
void store(WizardSettings& settings, const QList<int>& hours, std::optional<int> minuteOption);

int nextPage(const WizardSettings& settings);
int previousPage(const WizardSettings& settings);

}  // namespace TimeSetup
