#pragma once

#include "wizard/WizardPage.h"

// Interval setup: how often the engine wakes up, on which days it runs, whether it closes when
// done, and the wait switch.
class QNSyncSetup2 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup2(const WizardContext& context);

protected:
    void Activate() override;

private:
    void NextClicked();
    QList<int> TickedDays() const;
    bool Ticked(const QString& name) const;
};
