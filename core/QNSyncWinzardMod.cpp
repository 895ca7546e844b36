#include "core/QNSyncWinzardMod.h"

Recordset& QNSyncWinzardMod::OpenQuery(const SalesQuery& query) {
    // An earlier step's recordset may still stand amid its rows, holding the engine's read lock
    // on the file, which would keep this step from writing.
    ReleaseHandles();
    Settings.CurrentDb = SalesDatabase::OpenDatabase(Settings.DatabasePath, DatabaseOptions);
    Settings.CurrentRs = Settings.CurrentDb->OpenRecordset(query);
    return *Settings.CurrentRs;
}

void QNSyncWinzardMod::ReleaseHandles() {
    Settings.CurrentRs.reset();
    Settings.CurrentDb.reset();
}
