#pragma once

#include "wizard/WizardPage.h"

class QNSyncSetup3 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup3(const WizardContext& context);
};
