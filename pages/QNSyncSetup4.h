#pragma once

#include "wizard/WizardPage.h"

class DriveList;
class FolderList;

// Network setup: the folder for synchronisation files; every arrival assembles the engine's
// command line.
class QNSyncSetup4 : public WizardPage {
    Q_OBJECT
public:
    explicit QNSyncSetup4(const WizardContext& context);

protected:
    void Activate() override;

private:
    DriveList* Drive1() const;
    FolderList* Dir1() const;

    void DriveChanged(const QString& root);
    void FolderChanged(const QString& path);
    // Tells the user the drive or folder could not be read and the list stayed where it was.
    void CannotRead(const QString& what, const QString& path);
    // The folder as SyncPath stores it: its short form for version 4.
    QString StoredForm(const QString& folder) const;
};
