#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/FinishChoices.h"
#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"
#include "prefs/PreferencesText.h"

// Page 6: writes the sync user's preferences on every arrival; on Finish resets the partner
// sites' last synchronisation and makes the desktop shortcut.
namespace Completion {

inline const QString DefaultShortcutName = QStringLiteral("Vantrel");

// What the page keeps between its arrival and Finish.
struct Work {
    PreferencesText preferences;      // the work texts of the preferences update
    bool preferencesWritten = false;  // by this arrival's update, or by Finish trying it again
    SyncMoment prefilled;             // what this arrival put into the reset fields
};

// Arrival, first: nothing an earlier arrival wrote counts.
void arrive(Work& work);

// The preferences update that fits DbType and SyncVia. Throws PreferencesNotWritten.
void writePreferences(QNSyncWinzardMod& module, Work& work);

// The reset fields' start: the partner sites' last synchronisation, as date and time texts;
// both empty when the first partner's LastSync holds no value, so that an untouched Finish
// keeps it without a value instead of writing day 0 into it. Throws DatabaseError.
SyncMoment prefill(QNSyncWinzardMod& module);

// The parts of the reset, as a refusal of "Reset" names them.
inline const QString ResetDatePart = QStringLiteral("date");
inline const QString ResetTimePart = QStringLiteral("time");

// The reset fields read as the one moment Finish writes into the partner rows: none while
// either is empty, which means "no reset"; anything else must read as a date and a time.
// Throws Refusal ("Reset", the part that does not read).
std::optional<double> checkReset(const QString& date, const QString& time);

// Finish: the reset checked before a single row is touched; the preferences written first when
// the arrival's write failed; the shortcut prepared beside its place; then the reset, and the
// shortcut moved into place. Throws Refusal, or UserError for what failed, about
// "ShortcutName" where the shortcut failed; the site is set up only once its preferences are
// written, so while they fail nothing else is written.
void finish(QNSyncWinzardMod& module, Work& work, const Choices& choices);

}  // namespace Completion
