#pragma once

#include "steps/CompletionSteps.h"
#include "wizard/WizardPage.h"

class QLineEdit;
class QPlainTextEdit;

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
    QLineEdit* const resetDate;     // Text4(0)
    QLineEdit* const resetTime;     // Text4(1)
    QLineEdit* const shortcutName;  // Text5
    QPlainTextEdit* const Text3;    // the set-up note

    const QString noteFile_;
    Completion::Work work_;
};
