#pragma once

#include <array>

#include "wizard/WizardPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// Interval setup: how often the engine wakes up, on which days it runs, whether it closes when
// done, and the wait switch.
class QNSyncSetup2 : public WizardPage {
    Q_OBJECT
public:
    // The page as it is declared: caption, size, controls and navigation row.
    static PageSpec spec();

    explicit QNSyncSetup2(const WizardContext& context);

protected:
    void activate() override;
    bool beforeNext() override;

private:
    static constexpr int DayCount = 7;

    QList<int> tickedDays() const;

    QLineEdit* const Text1;
    QComboBox* const Combo1;
    QCheckBox* const Check2;
    QCheckBox* const Check3;
    const std::array<QCheckBox*, DayCount> Check1;  // Sun to Sat
};
