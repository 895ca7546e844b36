#include "wizard/ProgramIcon.h"

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/qnsyncsetup/com.quintra.qnsyncsetup.svg"));
}
