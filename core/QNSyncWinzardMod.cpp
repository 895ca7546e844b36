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
    qCDebug(lcDb) << "opening" << settings.DatabasePath << "for" << query.text << query.parameters;
    // An earlier step's recordset may still stand amid its rows, holding the database's read lock
    // on the file, which would keep this step from writing.
    releaseHandles();
    try {
        settings.CurrentDb =
            writing_ ? writing_
                     : SalesDatabase::OpenDatabase(settings.DatabasePath, databaseOptions);
        settings.CurrentRs = settings.CurrentDb->OpenRecordset(query);
    } catch (const DatabaseError& error) {
        qCWarning(lcDb) << "database step failed:" << error.text();
        throw;
    }
    return {settings.CurrentDb, settings.CurrentRs};
}

StepHandles QNSyncWinzardMod::openQueryToWrite(const SalesQuery& query) {
    announce(beforeDatabaseStep);
    releaseHandles();
    settings.CurrentDb =
        writing_ ? writing_ : SalesDatabase::OpenDatabase(settings.DatabasePath, databaseOptions);
    settings.CurrentDb->beginTrans();
    try {
        settings.CurrentRs = settings.CurrentDb->OpenRecordset(query);
    } catch (...) {
        settings.CurrentDb->rollback();
        throw;
    }
    return {settings.CurrentDb, settings.CurrentRs};
}

void QNSyncWinzardMod::releaseHandles() {
    settings.CurrentRs.reset();
    settings.CurrentDb.reset();
}

void QNSyncWinzardMod::beginWrite() {
    announce(beforeDatabaseStep);
    releaseHandles();
    qCDebug(lcDb) << "taking the write lock of" << settings.DatabasePath;
    const std::shared_ptr<SalesDatabase> database =
        SalesDatabase::OpenDatabase(settings.DatabasePath, databaseOptions);
    database->beginTrans();
    try {
        // A file that can only be read takes the lock all the same; its first write would fail.
        database->checkWritable(QStringLiteral("qn_users"), QStringLiteral("Time_Stamp"));
    } catch (...) {
        database->rollback();
        throw;
    }
    writing_ = database;
}

void QNSyncWinzardMod::commitWrite() {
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
