#pragma once

#include <QList>

#include "core/UserError.h"

// The procedures that write this site's synchronisation keys into the sync user's preferences
// text and give the row a new Time_Stamp. Each reads the row afresh within its write transaction,
// so another program's change is waited for, never overwritten; lines the wizard does not set
// keep their bytes, and the field its storage class. With no such user nothing is written.
struct WizardSettings;

// Why the row was left exactly as it was: a value that would split its line (refused before the
// database is opened), a stored text a rewrite would lose (PreferencesText::whyNotRewritable), or
// a database failure, a lock held past the busy wait included.
class PreferencesNotWritten : public UserError {
public:
    // Names the sync user and the database file of `settings`.
    PreferencesNotWritten(const WizardSettings& settings, const QString& reason);
};

class QNSyncWinzardMod;
class PreferencesText;

void updateEMailPreferences(QNSyncWinzardMod& module, PreferencesText& text);
void updateNetworkPreferences(QNSyncWinzardMod& module, PreferencesText& text);

// The keys depend on the transport alone, so a remote and a master site's user share one body
// per transport under both names.
inline constexpr auto& UpdateRemote = updateEMailPreferences;
inline constexpr auto& UpdateCorporate = updateEMailPreferences;
inline constexpr auto& UpdateRemoteNet = updateNetworkPreferences;
inline constexpr auto& UpdateCorporateNet = updateNetworkPreferences;
// The four tests of DbType and SyncVia in their order; exactly one procedure runs.
void updatePreferences(QNSyncWinzardMod& module, PreferencesText& text);

// What updatePreferences would write, read without writing: within a write the module holds open,
// with its lock (QNSyncWinzardMod::beginWrite).
struct PreferencesPreview {
    bool userFound = false;  // without the user nothing would be written
    QString before;          // the stored text
    QString after;           // the text as it would be written
    // For each CR LF line of `after`: the number of the CR LF line of `before` it keeps, or -1
    // for a line the update sets (PreferencesText::keptLineNumbers).
    QList<qsizetype> kept;
};
// Throws PreferencesNotWritten for whatever the update would refuse.
PreferencesPreview previewPreferences(QNSyncWinzardMod& module, PreferencesText& text);
