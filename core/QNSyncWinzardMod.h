#pragma once

#include <functional>

#include "core/Clock.h"
#include "core/SalesDatabase.h"
#include "core/SalesQueries.h"
#include "core/WizardSettings.h"

// The handles a database step opened: the same it leaves in CurrentDb and CurrentRs.
struct StepHandles {
    std::shared_ptr<SalesDatabase> database;
    std::shared_ptr<Recordset> recordset;

    // The rows, for a step that walks them at once.
    operator Recordset&() const { return *recordset; }
};

// The wizard's module: the shared settings record and the pattern every database step follows.
class QNSyncWinzardMod {
public:
    WizardSettings Settings;
    Clock now = [] { return QDateTime::currentDateTimeUtc(); };
    OpenOptions databaseOptions;
    // Called as a database step begins, before anything that may wait for another program that
    // holds the file; may be empty.
    std::function<void()> beforeDatabaseStep;

    // Opens the file named by DatabasePath afresh and runs `query` on it; both handles replace
    // CurrentDb and CurrentRs, the earlier ones released first, and are returned. Throws
    // DatabaseError.
    StepHandles openQuery(const SalesQuery& query);
    // The same, inside a write transaction begun before the query reads: no other writer can
    // change the rows read until CurrentDb commits or rolls back.
    StepHandles openQueryToWrite(const SalesQuery& query);

    // Releases every database handle still held, which closes the file once no write below is
    // open.
    void releaseHandles();

    // One write transaction for several steps, on the file opened afresh: beginWrite takes the
    // write lock, waiting for another writer as a step does, and fails where the file can only be
    // read; until commitWrite or rollbackWrite,
    // every step runs its queries on it and the steps' own transactions join it. Throws
    // DatabaseError; after a failed commit nothing was written.
    void beginWrite();
    void commitWrite();
    void rollbackWrite();

private:
    std::shared_ptr<SalesDatabase> writing_;
};
