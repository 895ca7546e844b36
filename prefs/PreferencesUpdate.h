#pragma once

// The procedures that write this site's synchronisation keys into the sync user's preferences
// text and give the row a new Time_Stamp. Each reads the user's row afresh; with no such user
// nothing is written. Database failures come out as DatabaseError, and leave the row unchanged.
class QNSyncWinzardMod;
class PreferencesText;

void UpdateRemote(QNSyncWinzardMod& module, PreferencesText& text);
void UpdateCorporate(QNSyncWinzardMod& module, PreferencesText& text);
void UpdateRemoteNet(QNSyncWinzardMod& module, PreferencesText& text);
void UpdateCorporateNet(QNSyncWinzardMod& module, PreferencesText& text);
// The four tests of DbType and SyncVia in their order; exactly one procedure runs.
void UpdatePreferences(QNSyncWinzardMod& module, PreferencesText& text);
