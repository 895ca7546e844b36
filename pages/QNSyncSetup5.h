#pragma once

#include "wizard/WizardPage.h"

class QNSyncSetup5 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup5(const WizardContext& context);
};
