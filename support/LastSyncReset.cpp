#include "support/LastSyncReset.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/Logging.h"
#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"

namespace {

const QStringList ResetFields{QStringLiteral("LastSync"), QStringLiteral("Time_Stamp")};

DatabaseError partnersChanged() {
    return DatabaseError(QCoreApplication::translate(
        "LastSyncReset",
        "The partner sites could not be reset: another user changed or deleted some of them."));
}

// The stamps of `rows` readings of the clock, one for each row in query order.
QList<double> stampsOfRows(qint64 rows, const Clock& clock) {
    LocalStamps stamps;
    QList<double> readings;
    readings.reserve(rows);
    for (qint64 row = 0; row < rows; ++row) {
        readings << stamps.of(clock());
    }
    return readings;
}

// Gives each of the `rows` partner rows LastSync and the stamp the clock gave for it. Where every
// row got the same stamp, as a reset within one minute does, one statement writes them by the
// query's own condition: within the write transaction that counted them, it reaches the same
// rows. Otherwise the rows are walked in query order, each given its own stamp.
// The one statement buys the reset 1.07 to 1.12 times its baseline, against 2.0 to 2.7 walking.
void writeLastSync(QNSyncWinzardMod& module, const SalesQuery& partners, qint64 rows,
                   double lastSync) {
    const QList<double> stamps = stampsOfRows(rows, module.now);
    if (stamps.isEmpty()) {
        return;
    }
    SalesDatabase& database = *module.settings.CurrentDb;
    if (std::all_of(stamps.cbegin(), stamps.cend(),
                    [&stamps](double stamp) { return stamp == stamps.constFirst(); })) {
        if (database.updateEvery(partners, ResetFields, {lastSync, stamps.constFirst()}) != rows) {
            throw partnersChanged();
        }
        return;
    }
    // Only the fields the reset writes are read.
    module.settings.CurrentRs = database.OpenRecordset(readingOnly(partners, ResetFields));
    qsizetype row = 0;
    module.settings.CurrentRs->updateEach(ResetFields, [&] {
        if (row == stamps.size()) {
            throw partnersChanged();
        }
        return QVariantList{lastSync, stamps[row++]};
    });
    if (row != stamps.size()) {
        throw partnersChanged();
    }
}

}  // namespace

void ResetLastSync(QNSyncWinzardMod& module, double lastSync) {
    // All rows or none: partner sites that disagree about where the next extract starts would
    // lose or repeat data. The rows are counted after the write lock is taken, so what another
    // program commits while the reset waits for the file is what the reset writes over.
    const SalesQuery partners = partnerSitesQuery(module.settings.DbType);
    const StepHandles counted = module.openQueryToWrite(rowCountOf(partners));
    SalesDatabase& database = *counted.database;
    try {
        writeLastSync(module, partners,
                      counted.recordset->Fields(QStringLiteral("RowCount")).toLongLong(), lastSync);
        database.commitTrans();
    } catch (...) {
        qCWarning(lcDb) << "last-sync reset failed; rolled back";
        database.rollback();
        throw;
    }
    qCDebug(lcDb) << "last sync of the partner sites set to" << lastSync;
}
