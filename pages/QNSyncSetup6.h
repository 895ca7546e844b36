#pragma once

#include "prefs/PreferencesText.h"
#include "wizard/WizardPage.h"

class QLineEdit;

// Completion: writes the sync user's preferences on every arrival, shows the set-up note, and on
// Finish resets the partner sites' last synchronisation and makes the desktop shortcut.
class QNSyncSetup6 : public WizardPage {
    Q_OBJECT
public:
    // `noteFile` is the set-up note the page shows; by default "Notice.txt" beside the program.
    explicit QNSyncSetup6(const WizardContext& context, QString noteFile = DefaultNoteFile());

    static QString DefaultNoteFile();

protected:
    void Activate() override;

private:
    void WritePreferences();
    void PrefillResetFields();
    void Finish();
    bool ResetTextsReadable();

    QLineEdit* ResetDate() const;
    QLineEdit* ResetTime() const;
    QLineEdit* ShortcutName() const;

    const QString noteFile_;
    PreferencesText preferences_;      // the work texts of the preferences update
    bool preferencesWritten_ = false;  // by this arrival's update, or by Finish trying it again
};
