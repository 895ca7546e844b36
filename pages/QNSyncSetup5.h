#pragma once

#include "steps/EMailSetupSteps.h"
#include "wizard/WizardPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// E-mail setup: a sync user and an e-mail address for each partner site, and the address that
// receives error reports. Everything it collects goes into the site table and ErrorsTo.
class QNSyncSetup5 : public WizardPage {
    Q_OBJECT
public:
    // The page as it is declared: caption, size, controls and navigation row.
    static PageSpec spec();

    explicit QNSyncSetup5(const WizardContext& context);

protected:
    void activate() override;
    bool beforePrevious() override;
    bool beforeNext() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSites();
    void chooseSite();
    void reopenChosenSite(int row);
    void pickUser(const QString& userName);
    void addAssignment();
    void closeAssignment();
    void RefreshList();
    void showAssignButtons(bool shown);
    int selectedSite() const;

    QLineEdit* const Text2;       // errors-to address
    QLabel* const siteListLabel;  // Label2(3), the caption above the site list
    QListWidget* const List1;
    QComboBox* const Combo2;
    QLineEdit* const Text1;
    QPushButton* const Command4;  // Add
    QPushButton* const Command5;  // Cancel

    int selectedBeforePress_ = -1;  // the chosen entry when the mouse last went down on the list
    EMailSetup::LoadedFor loaded_;  // the database the site list was last loaded for
    // The rows whose entries may not show the site table yet: those assigned before the last
    // load, and the row of an Add until the list is redrawn.
    QList<int> unshownRows_;
};
