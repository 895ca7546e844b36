#pragma once

#include <array>
#include <optional>

#include "steps/TimeSetupSteps.h"
#include "wizard/WizardPage.h"

class QCheckBox;
class QRadioButton;

// Time setup: the hours of the day at which the engine runs and the minute past the hour.
class QNSyncSetup3 : public WizardPage {
    Q_OBJECT
public:
    static constexpr int HourCount = TimeSetup::HourCount;
    static constexpr int MinuteOptionCount = TimeSetup::MinuteOptionCount;

    // The page as it is declared: caption, size, controls and navigation row.
    static PageSpec spec();

    explicit QNSyncSetup3(const WizardContext& context);

protected:
    void activate() override;
    bool beforeNext() override;

private:
    QList<int> tickedHours() const;
    std::optional<int> selectedMinuteOption() const;

    const std::array<QCheckBox*, HourCount> Check2;              // 0:00 to 23:00
    const std::array<QRadioButton*, MinuteOptionCount> Option1;  // :00, :15, :30, :45
};
