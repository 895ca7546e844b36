#pragma once

#include <QHash>
#include <QString>

#include "core/UserError.h"
#include "steps/NetworkSetupSteps.h"
#include "wizard/WizardPage.h"

class DriveList;
class FolderList;
class QLineEdit;

// Network setup: the folder for synchronisation files; every arrival assembles the engine's
// command line.
class QNSyncSetup4 : public WizardPage {
    Q_OBJECT
public:
    // The page as it is declared: caption, size, controls and navigation row.
    static PageSpec spec();

    explicit QNSyncSetup4(const WizardContext& context);

protected:
    void activate() override;

private:
    void onDriveChanged(const QString& root);
    void onFolderChanged(const QString& path);
    // What tells the user the drive or folder could not be read and the list stayed where it was.
    UserError cannotRead(NetworkSetup::Unreadable what, const QString& path) const;

    DriveList* const Drive1;
    FolderList* const Dir1;
    QLineEdit* const Text1;                 // holds the command line while it is built; never shown
    QHash<QString, QString> lastFolderOn_;  // by drive root: the folder the list last showed there
};
