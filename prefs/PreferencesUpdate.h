#pragma once

// The procedures that write this site's synchronisation keys into the sync user's preferences
// text and give the row a new Time_Stamp. Each reads the user's row afresh; with no such user
// nothing is written. Database failures come out as DatabaseError, and leave the row unchanged.
class QNSyncWinzardMod;
class PreferencesText;

void UpdateEMailPreferences(QNSyncWinzardMod& module, PreferencesText& text);
void UpdateNetworkPreferences(QNSyncWinzardMod& module, PreferencesText& text);

// The keys depend on the transport alone, so a remote and a master site's user share one body
// per transport under both names.
inline constexpr auto& UpdateRemote = UpdateEMailPreferences;
inline constexpr auto& UpdateCorporate = UpdateEMailPreferences;
inline constexpr auto& UpdateRemoteNet = UpdateNetworkPreferences;
inline constexpr auto& UpdateCorporateNet = UpdateNetworkPreferences;
// The four tests of DbType and SyncVia in their order; exactly one procedure runs.
void UpdatePreferences(QNSyncWinzardMod& module, PreferencesText& text);
