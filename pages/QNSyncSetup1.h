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

    const OptionGroup Option1;  // database type
    const OptionGroup Option2;  // operating system
    const OptionGroup Option3;  // transport
    QCheckBox* const Check1;
    QLineEdit* const Text1;
    QPushButton* const Command5;
    QLineEdit* const Text2;
    QPushButton* const Command4;
    QComboBox* const Combo1;

    CommonDialog CMDialog1;
};
