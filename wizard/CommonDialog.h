#pragma once

#include <QString>

class Prompt;
class QWidget;

// Cancel in the open dialog, reported as a failure because CancelError was on.
struct DialogCancelled {};

// The open-file dialog as a page keeps it: properties set one by one, then shown. The dialog
// itself is the prompt layer's, so tests can answer it.
class CommonDialog {
public:
    QString DialogTitle;
    QString DefaultExt;
    QString Filter;  // a bare pattern such as "*.qnd"
    QString InitDir;
    QString FileName;  // the initial name; the chosen file's full path after ShowOpen
    bool CancelError = false;

    // Shows the dialog. A chosen file's full path goes to FileName and true is returned. Cancel
    // throws DialogCancelled when CancelError is on; otherwise it returns false and leaves
    // FileName as it was.
    bool ShowOpen(Prompt& prompt, QWidget* parent);
};
