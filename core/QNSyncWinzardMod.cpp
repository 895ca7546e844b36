/*
 * Opens the database for the wizard's steps and keeps the handles of the latest one in Settings.
 * Each query step announces itself, drops the earlier handles and then takes a database: the
 * shared one while beginWrite's transaction stands in writing_, otherwise one opened afresh. That
 * transaction spans the steps until commitWrite or rollbackWrite takes it out of writing_.
 */
#include "core/QNSyncWinzardMod.h"

#include "core/Logging.h"

namespace {

// Calling an empty std::function throws, hence the test.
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
        Settings.CurrentDb =
            writing_ ? writing_
                     : SalesDatabase::OpenDatabase(Settings.DatabasePath, databaseOptions);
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
    Settings.CurrentDb =
        writing_ ? writing_ : SalesDatabase::OpenDatabase(Settings.DatabasePath, databaseOptions);
    // Stands outside the try because a transaction that could not begin needs no rollback. After a
    // successful query it stays open, for the caller to end through CurrentDb.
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

void QNSyncWinzardMod::beginWrite() {
    announce(beforeDatabaseStep);
    releaseHandles();
    qCDebug(lcDb) << "taking the write lock of" << Settings.DatabasePath;
    const std::shared_ptr<SalesDatabase> database =
        SalesDatabase::OpenDatabase(Settings.DatabasePath, databaseOptions);
    database->beginTrans();
    try {
        // A file that can only be read takes the lock all the same; its first write would fail.
        database->checkWritable(QStringLiteral("qn_users"), QStringLiteral("Time_Stamp"));
    } catch (...) {
        database->rollback();
        throw;
    }
    // Set last, so that a failed lock or check leaves no shared transaction for later steps to
    // join.
    writing_ = database;
}

void QNSyncWinzardMod::commitWrite() {
    // Emptied before the commit, so that even when that throws, later steps open the file afresh
    // and a following rollbackWrite finds nothing to do. Needs a beginWrite that succeeded, as the
    // pointer is used unchecked.
    const std::shared_ptr<SalesDatabase> database = std::exchange(writing_, {});
    releaseHandles();
    try {
        database->commitTrans();
    } catch (...) {
        database->rollback();
        throw;
    }
}

void QNSyncWinzardMod::rollbackWrite() {
    if (const std::shared_ptr<SalesDatabase> database = std::exchange(writing_, {})) {
        releaseHandles();
        database->rollback();
    }
}
