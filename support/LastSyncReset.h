#pragma once

#include <QString>

#include "core/SalesQueries.h"

class QNSyncWinzardMod;

// The partner sites of a database of type `dbType`: every remote site on a master, newest
// LastSync first, and the corporate site on a remote.
SalesQuery partnerSitesQuery(qint16 dbType);

// Writes `lastSync` into LastSync (and a fresh Time_Stamp) of every partner row, in one
// transaction. Throws DatabaseError; then no row changes.
void ResetLastSync(QNSyncWinzardMod& module, double lastSync);
