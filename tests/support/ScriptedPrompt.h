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
    void chooseNextFile(std::optional<QString> path) { files_.enqueue(path); }

    void message(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> openFile(QWidget* parent, const OpenFileRequest& request) override;

    // Runs while an open dialog is up, as whatever else the user does meanwhile.
    std::function<void()> whileOpen;

    QList<ShownMessage> messages;
    QList<OpenFileRequest> dialogs;
    int unscriptedDialogs = 0;  // dialogs opened with nothing scripted (answered with Cancel)

    QStringList messageTexts() const;
    void clear();

private:
    QQueue<std::optional<QString>> files_;
};
