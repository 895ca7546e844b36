#pragma once

#include <QDateTime>
#include <functional>

// The reading of "now" that sync timestamps are taken from; tests fix it.
using Clock = std::function<QDateTime()>;
