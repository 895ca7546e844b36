#include "wizard/ProgramIcon.h"

#include <QString>

#include "wizard/PngImage.h"

// An X11 window is sent every size its icon holds as soon as it is shown, and window managers
// draw none larger than 64 pixels, so there the larger sizes would only be read, converted and
// sent before the first paint for nothing; Windows asks for the sizes it draws.
QIcon programIcon() {
    QIcon icon;
    QList<int> sizes = {16, 24, 32, 48, 64};
#ifdef Q_OS_WIN
    sizes << 128 << 256;
#endif
    for (const int size : sizes) {
        // Read as PNG: no image-format plugin is asked, so none is loaded.
        icon.addPixmap(
            pngPixmap(QStringLiteral(":/qnsyncsetup/com.quintra.qnsyncsetup-%1.png").arg(size)));
    }
    return icon;
}
