#pragma once

#include <QString>

class QNSyncWinzardMod;

// Writes the moment the date and time texts give into LastSync (and a fresh Time_Stamp) of every
// partner row, in one transaction.
// Empty texts write nothing. Throws SyncTimestampError or DatabaseError; on either no row changes.
// Whether the reset was written: false when it was left out.
bool ResetLastSync(QNSyncWinzardMod& module, const QString& dateText, const QString& timeText);
