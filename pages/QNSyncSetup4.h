#pragma once

#include "wizard/WizardPage.h"

class QNSyncSetup4 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup4(const WizardContext& context);
};
