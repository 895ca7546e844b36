#include "ScriptedPrompt.h"

void ScriptedPrompt::Message(QWidget*, const QString& text, const QString& title) {
    messages.append({title, text});
}

std::optional<QString> ScriptedPrompt::OpenFile(QWidget*, const OpenFileRequest& request) {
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

QStringList ScriptedPrompt::MessageTexts() const {
    QStringList texts;
    for (const ShownMessage& message : messages) {
        texts << message.text;
    }
    return texts;
}

void ScriptedPrompt::Clear() {
    messages.clear();
    dialogs.clear();
    unscriptedDialogs = 0;
}
