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

// What the page's controls hold when Next is pressed.
struct Entries {
    QList<int> hours;                 // ticked hours, 0 to 23, ascending
    std::optional<int> minuteOption;  // the selected minutes, 0 to 3; none while none is
};

// Next: the hours switch and the minutes switch; never refuses.
void store(WizardSettings& settings, const Entries& entries);

}  // namespace TimeSetup
