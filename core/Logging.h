#pragma once

#include <QLoggingCategory>

// Diagnostics for support, off unless asked for, e.g. QT_LOGGING_RULES="qnsync.*=true". Failures
// are warnings and show by default; steps are debug messages. Preferences are logged by key name
// only: their values may hold addresses and paths of the site.
Q_DECLARE_LOGGING_CATEGORY(lcDb)     // "qnsync.db": every database step, write and failure
Q_DECLARE_LOGGING_CATEGORY(lcFlow)   // "qnsync.flow": start, page moves, refusals, the end
Q_DECLARE_LOGGING_CATEGORY(lcPrefs)  // "qnsync.prefs": keys set in the preferences text
Q_DECLARE_LOGGING_CATEGORY(lcShell)  // "qnsync.shell": note file, short paths, the shortcut
