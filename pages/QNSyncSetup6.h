#pragma once

#include "steps/CompletionSteps.h"
#include "wizard/WizardPage.h"

class QLineEdit;
class NoteView;

// Completion: writes the sync user's preferences on every arrival, shows the set-up note, and on
// Finish resets the partner sites' last synchronisation and makes the desktop shortcut.
class QNSyncSetup6 : public WizardPage {
    Q_OBJECT
public:
    // The page as it is declared: caption, size, controls and navigation row.
    static PageSpec spec();

    // `noteFile` is the set-up note the page shows; by default the one findNoteFile finds.
    explicit QNSyncSetup6(const WizardContext& context, QString noteFile = defaultNoteFile());

    static QString defaultNoteFile();

protected:
    void activate() override;
    bool beforeFinish() override;

private:
    QLineEdit* const resetDate_;     // Text4(0)
    QLineEdit* const resetTime_;     // Text4(1)
    QLineEdit* const shortcutName_;  // Text5
    NoteView* const Text3_;          // the set-up note

    const QString noteFile_;
    Completion::Work work_;
};
