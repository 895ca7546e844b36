/*
 * Gives the sync interval its defaults and turns the page's entries into the switches kept in
 * WizardSettings. arrive fills only empty fields, so values from an earlier visit stay. store
 * checks and writes step by step: a Refusal can leave the interval or unit already changed, but
 * the four switches keep their former values.
 */
#include "steps/IntervalSetupSteps.h"

#include <QCoreApplication>
#include <optional>

#include "core/CommandLine.h"
#include "core/UserError.h"
#include "core/WizardSettings.h"

namespace IntervalSetup {

namespace {

const QString DefaultInterval = QStringLiteral("1");
QString intervalRequired() {
    return QCoreApplication::translate("IntervalSetup", "Sync Interval is required");
}

QString unitRequired() {
    //: %1, %2, %3: the engine's unit names "Minutes", "Hours" and "Days", which stay as they are
    return QCoreApplication::translate("IntervalSetup", "Sync Interval unit must be %1, %2 or %3")
        .arg(CommandLine::Minutes, CommandLine::Hours, CommandLine::Days);
}

}  // namespace

void arrive(WizardSettings& settings) {
    if (settings.IntervalValue.isEmpty()) {
        settings.IntervalValue = DefaultInterval;
    }
    if (settings.IntervalUnit.isEmpty()) {
        settings.IntervalUnit = CommandLine::Hours;
    }
}

void store(WizardSettings& settings, const Entries& entries) {
    if (entries.interval.isEmpty()) {
        throw Refusal(intervalRequired(), QStringLiteral("IntervalValue"));
    }
    settings.IntervalValue = entries.interval;
    // The new interval is already stored here and stays when the unit is refused; the field name
    // in the Refusal is what points to the unit.
    if (entries.unit.isEmpty()) {
        throw Refusal(intervalRequired(), QStringLiteral("IntervalUnit"));
    }
    settings.IntervalUnit = entries.unit;
    // An unknown unit is refused rather than let an interval switch from an earlier Next stand.
    const std::optional<QString> intervalSwitch =
        CommandLine::IntervalSwitch(settings.IntervalValue, settings.IntervalUnit);
    if (!intervalSwitch) {
        throw Refusal(unitRequired(), QStringLiteral("IntervalUnit"));
    }
    settings.IntervalSwitch = *intervalSwitch;
    settings.DaysSwitch = CommandLine::DaysSwitch(entries.days);
    // An unticked box stores an empty switch, which clears the one an earlier Next may have set.
    settings.ExitSwitch = entries.closeWhenDone ? CommandLine::ExitFlag : QString();
    settings.WaitSwitch = entries.wait ? CommandLine::WaitFlag : QString();
}

}  // namespace IntervalSetup
