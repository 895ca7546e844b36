#pragma once

#include <array>

#include "steps/DatabaseSetupSteps.h"
#include "wizard/CommonDialog.h"
#include "wizard/WizardPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Database setup: database type, operating system, transport, package version, the engine and
// database files, and this site's sync user.
class QNSyncSetup1 : public WizardPage {
    Q_OBJECT
public:
    // The page as it is declared: caption, size, controls and navigation row.
    static PageSpec spec();

    explicit QNSyncSetup1(const WizardContext& context);

protected:
    void activate() override;
    bool beforeNext() override;

private:
    using OptionGroup = std::array<QRadioButton*, 2>;

    void connectOptionGroup(const OptionGroup& group, qint16 WizardSettings::*field);
    void onVersionClicked();
    void browseForEngine();
    void browseForDatabase();
    void LogDB();
    void takeEngine(const QString& chosen);
    void takeDatabase(const QString& chosen);
    void showDatabaseRead(const DatabaseSetup::DatabaseRead& read);

    const OptionGroup Option1_;  // database type
    const OptionGroup Option2_;  // operating system
    const OptionGroup Option3_;  // transport
    QCheckBox* const Check1_;
    QLineEdit* const Text1_;
    QPushButton* const Command5_;
    QLineEdit* const Text2_;
    QPushButton* const Command4_;
    QComboBox* const Combo1_;

    CommonDialog CMDialog1_;
};
