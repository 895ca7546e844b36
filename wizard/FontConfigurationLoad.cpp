#include "wizard/FontConfigurationLoad.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <fontconfig/fontconfig.h>
#endif

FontConfigurationLoad::FontConfigurationLoad() {
#ifdef Q_OS_LINUX
    // The library makes its one configuration once, whichever thread asks first.
    thread_ = std::thread([] { FcInit(); });
#endif
}

void FontConfigurationLoad::wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
