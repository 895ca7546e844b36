#pragma once

#include "core/Clock.h"
#include "core/SalesDatabase.h"
#include "core/SalesQueries.h"
#include "core/WizardSettings.h"

// The wizard's module: the shared settings record and the pattern every database step follows.
class QNSyncWinzardMod {
public:
    WizardSettings Settings;
    Clock Now = [] { return QDateTime::currentDateTimeUtc(); };
    OpenOptions DatabaseOptions;

    // Opens the file named by DatabasePath afresh and runs `query` on it; both handles replace
    // CurrentDb and CurrentRs, the earlier ones released first. Throws DatabaseError.
    Recordset& OpenQuery(const SalesQuery& query);
    // The same, inside a write transaction begun before the query reads: no other writer can
    // change the rows read until CurrentDb commits or rolls back.
    Recordset& OpenQueryToWrite(const SalesQuery& query);

    // Releases every database handle still held, which closes the file.
    void ReleaseHandles();
};
