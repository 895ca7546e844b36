#include "wizard/FontConfigurationLoad.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// Moves the calling thread off the processor core `core`, where another one may take it. A new
// thread starts on the core of the thread that made it, and may wait there for milliseconds
// before an idle core takes it over: longer than the whole read takes.
void leaveCore(int core) {
    cpu_set_t cores;
    if (core < 0 || sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return;
    }
    CPU_CLR(core, &cores);
    if (CPU_COUNT(&cores) > 0) {
        pthread_setaffinity_np(pthread_self(), sizeof cores, &cores);
    }
}
#endif

}  // namespace

FontConfigurationLoad::FontConfigurationLoad() {
#ifdef Q_OS_LINUX
    // The library makes its one configuration once, whichever thread asks first.
    thread_ = std::thread([starter = sched_getcpu()] {
        leaveCore(starter);
        FcInit();
    });
#endif
}

void FontConfigurationLoad::wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
