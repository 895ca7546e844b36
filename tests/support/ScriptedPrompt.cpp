/*
 * Plays the user for the wizard's prompts: messages are only recorded, while each open dialog
 * takes the next queued answer, or is counted and cancelled when none is left.
 */
#include "ScriptedPrompt.h"

void ScriptedPrompt::message(QWidget*, const QString& text, const QString& title) {
    messages.append({title, text});
}

std::optional<QString> ScriptedPrompt::openFile(QWidget*, const OpenFileRequest& request) {
    dialogs.append(request);
    if (whileOpen) {
        whileOpen();
    }
    if (files_.isEmpty()) {
        ++unscriptedDialogs;
        return std::nullopt;
    }
    return files_.dequeue();
}

QStringList ScriptedPrompt::messageTexts() const {
    QStringList texts;
    for (const ShownMessage& message : messages) {
        texts << message.text;
    }
    return texts;
}

// Empties the records only; queued answers and whileOpen stay.
void ScriptedPrompt::clear() {
    messages.clear();
    dialogs.clear();
    unscriptedDialogs = 0;
}
