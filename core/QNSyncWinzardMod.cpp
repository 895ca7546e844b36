#include "core/QNSyncWinzardMod.h"

#include "core/Logging.h"

namespace {

void Announce(const std::function<void()>& beforeStep) {
    if (beforeStep) {
        beforeStep();
    }
}

}  // namespace

StepHandles QNSyncWinzardMod::OpenQuery(const SalesQuery& query) {
    Announce(BeforeDatabaseStep);
    qCDebug(lcDb) << "opening" << Settings.DatabasePath << "for" << query.text << query.parameters;
    // An earlier step's recordset may still stand amid its rows, holding the database's read lock
    // on the file, which would keep this step from writing.
    ReleaseHandles();
    try {
        Settings.CurrentDb = SalesDatabase::OpenDatabase(Settings.DatabasePath, DatabaseOptions);
        Settings.CurrentRs = Settings.CurrentDb->OpenRecordset(query);
    } catch (const DatabaseError& error) {
        qCWarning(lcDb) << "database step failed:" << error.text();
        throw;
    }
    return {Settings.CurrentDb, Settings.CurrentRs};
}

StepHandles QNSyncWinzardMod::OpenQueryToWrite(const SalesQuery& query) {
    Announce(BeforeDatabaseStep);
    ReleaseHandles();
    Settings.CurrentDb = SalesDatabase::OpenDatabase(Settings.DatabasePath, DatabaseOptions);
    Settings.CurrentDb->BeginTrans();
    try {
        Settings.CurrentRs = Settings.CurrentDb->OpenRecordset(query);
    } catch (...) {
        Settings.CurrentDb->Rollback();
        throw;
    }
    return {Settings.CurrentDb, Settings.CurrentRs};
}

void QNSyncWinzardMod::ReleaseHandles() {
    Settings.CurrentRs.reset();
    Settings.CurrentDb.reset();
}
