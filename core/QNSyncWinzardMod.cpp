#include "core/QNSyncWinzardMod.h"

Recordset& QNSyncWinzardMod::OpenQuery(const SalesQuery& query) {
    Settings.CurrentDb = SalesDatabase::OpenDatabase(Settings.DatabasePath, BusyTimeoutMs);
    Settings.CurrentRs = Settings.CurrentDb->OpenRecordset(query);
    return *Settings.CurrentRs;
}

Recordset& QNSyncWinzardMod::OpenQueryToWrite(const SalesQuery& query) {
    Settings.CurrentDb = SalesDatabase::OpenDatabase(Settings.DatabasePath, BusyTimeoutMs);
    Settings.CurrentDb->BeginTrans();
    try {
        Settings.CurrentRs = Settings.CurrentDb->OpenRecordset(query);
    } catch (...) {
        Settings.CurrentDb->Rollback();
        throw;
    }
    return *Settings.CurrentRs;
}

void QNSyncWinzardMod::ReleaseHandles() {
    Settings.CurrentRs.reset();
    Settings.CurrentDb.reset();
}
