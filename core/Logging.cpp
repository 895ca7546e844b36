/*
 * Defines the log categories, with warnings as the lowest level shown by default.
 */
#include "core/Logging.h"

Q_LOGGING_CATEGORY(lcDb, "qnsync.db", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFlow, "qnsync.flow", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPrefs, "qnsync.prefs", QtWarningMsg)
Q_LOGGING_CATEGORY(lcShell, "qnsync.shell", QtWarningMsg)
