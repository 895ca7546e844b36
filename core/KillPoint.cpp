/*
 * Ends the process at a chosen point without running destructors or exit handlers.
 */
#include "core/KillPoint.h"

#include <QByteArray>
#include <csignal>
#include <cstdlib>

void killPoint(const char* name) {
    if (qgetenv("QNSYNC_KILL_AT") != name) {
        return;
    }
#ifdef SIGKILL
    std::raise(SIGKILL);
#endif
    std::_Exit(137);
}
