#include "core/QNSyncWinzardMod.h"

#include "core/Logging.h"

namespace {

void announce(const std::function<void()>& beforeStep) {
    if (beforeStep) {
        beforeStep();
    }
}

}  // namespace

StepHandles QNSyncWinzardMod::openQuery(const SalesQuery& query) {
    announce(beforeDatabaseStep);
    qCDebug(lcDb) << "opening" << Settings.DatabasePath << "for" << query.text << query.parameters;
    // An earlier step's recordset may still stand amid its rows, holding the database's read lock
    // on the file, which would keep this step from writing.
    releaseHandles();
    try {
        Settings.CurrentDb = SalesDatabase::OpenDatabase(Settings.DatabasePath, databaseOptions);
        Settings.CurrentRs = Settings.CurrentDb->OpenRecordset(query);
    } catch (const DatabaseError& error) {
        qCWarning(lcDb) << "database step failed:" << error.text();
        throw;
    }
    return {Settings.CurrentDb, Settings.CurrentRs};
}

StepHandles QNSyncWinzardMod::openQueryToWrite(const SalesQuery& query) {
    announce(beforeDatabaseStep);
    releaseHandles();
    Settings.CurrentDb = SalesDatabase::OpenDatabase(Settings.DatabasePath, databaseOptions);
    Settings.CurrentDb->beginTrans();
    try {
        Settings.CurrentRs = Settings.CurrentDb->OpenRecordset(query);
    } catch (...) {
        Settings.CurrentDb->rollback();
        throw;
    }
    return {Settings.CurrentDb, Settings.CurrentRs};
}

void QNSyncWinzardMod::releaseHandles() {
    Settings.CurrentRs.reset();
    Settings.CurrentDb.reset();
}
