/*
 * Stores the engine's hours and minutes switches through CommandLine; an empty MinutesSwitch
 * itself tells arrival to preselect the first minute option, so no separate flag is kept.
 */
#include "steps/TimeSetupSteps.h"

#include "core/CommandLine.h"
#include "core/WizardSettings.h"

namespace TimeSetup {

bool selectsFirstMinute(const WizardSettings& settings) {
    return settings.MinutesSwitch.isEmpty();
}

void store(WizardSettings& settings, const QList<int>& hours, std::optional<int> minuteOption) {
    settings.HoursSwitch = CommandLine::HoursSwitch(hours);
    settings.MinutesSwitch = CommandLine::MinutesSwitch(minuteOption);
}

int nextPage(const WizardSettings&) {
    return 4;
}

int previousPage(const WizardSettings&) {
    return 2;
}

}  // namespace TimeSetup
