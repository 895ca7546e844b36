#pragma once

#include <optional>

#include "wizard/WizardPage.h"

// Time setup: the hours of the day at which the engine runs and the minute past the hour.
class QNSyncSetup3 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup3(const WizardContext& context);

protected:
    void Activate() override;

private:
    void NextClicked();
    QList<int> TickedHours() const;
    std::optional<int> SelectedMinuteOption() const;
};
