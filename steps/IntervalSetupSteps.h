#pragma once

#include <QList>
#include <QString>

struct WizardSettings;

// Page 2: how often the engine wakes up, on which days it runs, whether it closes when done,
// and the wait switch.
namespace IntervalSetup {

// What the page's controls hold when Next is pressed.
struct Entries {
    QString interval;
    QString unit;
    QList<int> days;  // ticked days, 0 (Sun) to 6 (Sat), ascending
    bool closeWhenDone = false;
    bool wait = false;
};

// Arrival: the interval and its unit get their defaults while empty.
void arrive(WizardSettings& settings);

// Next: stores the interval, day, exit and wait switches. Throws Refusal ("IntervalValue" or
// "IntervalUnit") for an empty interval, an empty unit or a unit the engine does not know; the
// interval is stored before the unit is checked.
void store(WizardSettings& settings, const Entries& entries);

}  // namespace IntervalSetup
