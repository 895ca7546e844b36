/*
 * Asks the prompt for a file and stores the choice in FileName, where the next call starts.
 */
#include "wizard/CommonDialog.h"

#include "wizard/Prompt.h"

std::optional<QString> CommonDialog::ShowOpen(Prompt& prompt, QWidget* parent) {
    std::optional<QString> chosen =
        prompt.openFile(parent, {DialogTitle, DefaultExt, Filter, InitDir, FileName});
    if (chosen) {
        FileName = *chosen;
    }
    return chosen;
}
