#pragma once

#include <QDateTime>
#include <functional>

// The reading of "now" that sync timestamps are taken from; tests fix it. A reading may be in
// UTC or in local time: sync timestamps are taken in local time either way. The real clock
// reads UTC, which needs no time-zone look-up, so that a step reading it once per row converts
// only when the minute changes.
using Clock = std::function<QDateTime()>;
