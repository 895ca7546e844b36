#pragma once

#include <QString>
#include <optional>

class Prompt;
class QWidget;

// The open-file dialog as a page keeps it: properties set one by one, then shown. The dialog
// itself is the prompt layer's, so tests can answer it.
class CommonDialog {
public:
    QString DialogTitle;
    QString DefaultExt;
    QString Filter;  // a bare pattern such as "*.qnd"
    QString InitDir;
    QString FileName;  // the initial name; the chosen file's full path after ShowOpen

    // Shows the dialog and gives the chosen file's full path, which also goes to FileName, or
    // nothing when the user cancelled; Cancel leaves FileName as it was.
    std::optional<QString> ShowOpen(Prompt& prompt, QWidget* parent);
};
