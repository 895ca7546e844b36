#pragma once

#include "wizard/WizardPage.h"

class QNSyncSetup1 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup1(const WizardContext& context);
};
