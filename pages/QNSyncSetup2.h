#pragma once

#include "wizard/WizardPage.h"

class QNSyncSetup2 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup2(const WizardContext& context);
};
