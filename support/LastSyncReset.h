#pragma once

#include <QString>

#include "core/SalesQueries.h"

class QNSyncWinzardMod;

// The partner sites of a database of type `dbType`: every remote site on a master, newest
// LastSync first, and the corporate site on a remote.
SalesQuery partnerSitesQuery(qint16 dbType);

// Writes the moment the date and time texts give into LastSync (and a fresh Time_Stamp) of every
// partner row, in one transaction.
// Empty texts write nothing. Throws SyncTimestampError or DatabaseError; on either no row changes.
// Whether the reset was written: false when it was left out.
bool ResetLastSync(QNSyncWinzardMod& module, const QString& dateText, const QString& timeText);
