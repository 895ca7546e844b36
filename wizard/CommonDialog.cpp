#include "wizard/CommonDialog.h"

#include "wizard/Prompt.h"

bool CommonDialog::ShowOpen(Prompt& prompt, QWidget* parent) {
    const std::optional<QString> chosen =
        prompt.OpenFile(parent, {DialogTitle, DefaultExt, Filter, InitDir, FileName});
    if (!chosen) {
        if (CancelError) {
            throw DialogCancelled{};
        }
        return false;
    }
    FileName = *chosen;
    return true;
}
