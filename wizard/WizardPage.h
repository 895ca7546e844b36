#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "wizard/Controls.h"

class QNSyncWinzardMod;
class Prompt;
class WizardFlow;
class DatabaseError;
struct WizardSettings;

// What every page is built with.
struct WizardContext {
    QNSyncWinzardMod& module;
    Prompt& prompt;
    WizardFlow& flow;
};

// The navigation row at the foot of every page (twips).
namespace NavButton {
inline constexpr int Top = 4200;
inline constexpr int Width = 1335;
inline constexpr int Height = 495;
inline constexpr int PreviousLeft = 120;
inline constexpr int NextLeft = 2400;
inline constexpr int ExitLeft = 4680;
ControlSpec At(int left, const QString& name, const QString& caption);
}  // namespace NavButton

// A top-level page window of fixed client size, without minimise, maximise or close button,
// whose controls are built from its declared layout. The flow shows and hides it and runs its
// activation step on every arrival.
class WizardPage : public QWidget {
    Q_OBJECT
public:
    WizardPage(const WizardContext& context, int number, const PageSpec& spec);

    int Number() const { return number_; }

    // Runs the page's activation step; a database failure in it is shown and ends the step.
    void RunActivation();

    // Whether `control` is one of the buttons of the navigation row at the page's foot.
    bool IsNavigationButton(const QObject* control) const;

    template <class T>
    T* Control(const QString& name) const {
        T* control = findChild<T*>(name);
        Q_ASSERT_X(control, "WizardPage::Control", qPrintable(name));
        return control;
    }

protected:
    virtual void Activate() {}

    QNSyncWinzardMod& Module() const { return context_.module; }
    WizardSettings& Settings() const;
    Prompt& Prompts() const { return context_.prompt; }
    WizardFlow& Flow() const { return context_.flow; }

    // Runs one handler. A database failure stops it where it failed and is shown with the
    // engine's text; the user can go on from the page as it stands.
    void RunStep(const std::function<void()>& step);
    // Connects a button's click to a handler run through RunStep.
    void OnClicked(const QString& buttonName, std::function<void()> handler);
    // A "Required Field" message: input the page refuses.
    void RequiredField(const QString& text);

    // The window system's close request acts as Exit.
    void closeEvent(QCloseEvent* event) override;

private:
    QString DatabaseFailureText(const DatabaseError& error) const;

    const WizardContext context_;
    const int number_;
    QList<const QObject*> navigationButtons_;
};
