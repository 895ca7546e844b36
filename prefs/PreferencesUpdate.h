#pragma once

// Interface agreed between the helpers; the owner of prefs/ fills in the definitions.
class QNSyncWinzardMod;
class PreferencesText;

void UpdateRemote(QNSyncWinzardMod& module, PreferencesText& text);
void UpdateCorporate(QNSyncWinzardMod& module, PreferencesText& text);
void UpdateRemoteNet(QNSyncWinzardMod& module, PreferencesText& text);
void UpdateCorporateNet(QNSyncWinzardMod& module, PreferencesText& text);
// The four tests of DbType and SyncVia in their order; exactly one procedure runs.
void UpdatePreferences(QNSyncWinzardMod& module, PreferencesText& text);
