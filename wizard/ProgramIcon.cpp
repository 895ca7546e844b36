#include "wizard/ProgramIcon.h"

#include <QString>

// Each size is read only when a window first asks for it.
QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/qnsyncsetup/com.quintra.qnsyncsetup-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}
