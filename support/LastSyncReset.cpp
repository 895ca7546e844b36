#include "support/LastSyncReset.h"

#include "core/Logging.h"
#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"

namespace {

// Only the fields the reset writes are read.
SalesQuery rowsToReset(qint16 dbType) {
    return readingOnly(partnerSitesQuery(dbType),
                       {QStringLiteral("LastSync"), QStringLiteral("Time_Stamp")});
}

// Gives every row of `rows` the same LastSync and a fresh Time_Stamp.
void writeLastSync(Recordset& rows, double lastSync, const Clock& clock) {
    LocalStamps stamps;
    rows.updateEach({QStringLiteral("LastSync"), QStringLiteral("Time_Stamp")}, [&] {
        return QVariantList{lastSync, stamps.of(clock())};
    });
}

}  // namespace

SalesQuery partnerSitesQuery(qint16 dbType) {
    return dbType == Db::Remote ? CorporateSiteQuery() : RemoteSitesByLastSyncQuery();
}

bool ResetLastSync(QNSyncWinzardMod& module, const QString& dateText, const QString& timeText) {
    if (dateText.isEmpty() || timeText.isEmpty()) {
        qCDebug(lcDb) << "last-sync reset left out: no date or no time given";
        return false;
    }
    const double lastSync = ToSyncTimestamp(dateText, timeText);
    // All rows or none: partner sites that disagree about where the next extract starts would
    // lose or repeat data. The rows are read after the write lock is taken, so what another
    // program commits while the reset waits for the file is what the reset writes over.
    Recordset& rows = module.openQueryToWrite(rowsToReset(module.Settings.DbType));
    SalesDatabase& database = *module.Settings.CurrentDb;
    try {
        writeLastSync(rows, lastSync, module.Now);
        database.CommitTrans();
    } catch (...) {
        qCWarning(lcDb) << "last-sync reset failed; rolled back";
        database.Rollback();
        throw;
    }
    qCDebug(lcDb) << "last sync of the partner sites set to" << lastSync;
    return true;
}
