#pragma once

#include "wizard/CommonDialog.h"
#include "wizard/WizardPage.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// Database setup: database type, operating system, transport, package version, the engine and
// database files, and this site's sync user.
class QNSyncSetup1 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup1(const WizardContext& context);

protected:
    void Activate() override;

private:
    QLineEdit* Text1() const;
    QLineEdit* Text2() const;
    QComboBox* Combo1() const;
    QRadioButton* Option(const QString& group, int index) const;
    qint16 VersionOfBox() const;  // 5 when "Quintra 5.0 Database" is ticked, else 4

    void ConnectOptionGroup(const QString& group, qint16 WizardSettings::*field, int count);
    void VersionClicked();
    void BrowseForEngine();
    void BrowseForDatabase();
    void LogDB();
    void TakeEngine(const QString& chosen);
    void TakeDatabase(const QString& chosen);
    void ReadPackageInfo();
    void ListSiteUsers();
    void NextClicked();

    CommonDialog CMDialog1;
};
