#pragma once

#include "wizard/WizardPage.h"

class QNSyncSetup6 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup6(const WizardContext& context);
};
