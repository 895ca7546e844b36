/*
 * Turns the page's ticked hours and chosen minute option into switch texts; an empty minutes
 * switch means the first minute gets selected.
 */
#include "steps/TimeSetupSteps.h"

#include "core/CommandLine.h"
#include "core/WizardSettings.h"

namespace TimeSetup {

bool selectsFirstMinute(const WizardSettings& settings) {
    return settings.MinutesSwitch.isEmpty();
}

void store(WizardSettings& settings, const Entries& entries) {
    settings.HoursSwitch = CommandLine::HoursSwitch(entries.hours);
    settings.MinutesSwitch = CommandLine::MinutesSwitch(entries.minuteOption);
}

}  // namespace TimeSetup
