#pragma once

#include <QString>
#include <optional>

class QWidget;

// What the open-file dialog is asked to show.
struct OpenFileRequest {
    QString title;
    QString defaultExt;  // as the page gives it, e.g. "*.qnd"
    QString filter;      // a bare pattern, e.g. "*.qnd"
    QString initDir;
    QString fileName;
};

// Every message box and open-file dialog of the wizard goes through here, so tests can answer
// them without running modal loops.
class Prompt {
public:
    virtual ~Prompt() = default;
    // A modal message box with the given title, text and a single OK button.
    virtual void message(QWidget* parent, const QString& text, const QString& title) = 0;
    // The full path of the chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const OpenFileRequest& request) = 0;
};

// The real dialogs.
class DialogPrompt : public Prompt {
public:
    void message(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> openFile(QWidget* parent, const OpenFileRequest& request) override;
};
