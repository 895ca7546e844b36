#pragma once

#include <QString>

class QNSyncWinzardMod;

// Writes `lastSync` into LastSync (and a fresh Time_Stamp) of every partner row, in one
// transaction. Throws DatabaseError; then no row changes.
void ResetLastSync(QNSyncWinzardMod& module, double lastSync);
