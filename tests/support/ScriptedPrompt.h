#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <functional>
#include <optional>

#include "wizard/Prompt.h"

// Answers the wizard's message boxes and open dialogs from a script, and records them.
class ScriptedPrompt : public Prompt {
public:
    struct ShownMessage {
        QString title;
        QString text;
    };

    // The next open dialog returns `path`; std::nullopt scripts a Cancel.
    void ChooseNextFile(std::optional<QString> path) { files_.enqueue(path); }

    void Message(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> OpenFile(QWidget* parent, const OpenFileRequest& request) override;

    // Runs while an open dialog is up, as whatever else the user does meanwhile.
    std::function<void()> whileOpen;

    QList<ShownMessage> messages;
    QList<OpenFileRequest> dialogs;
    int unscriptedDialogs = 0;  // dialogs opened with nothing scripted (answered with Cancel)

    QStringList MessageTexts() const;
    void Clear();

private:
    QQueue<std::optional<QString>> files_;
};
