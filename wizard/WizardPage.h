#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <span>

#include "core/FinishChoices.h"
#include "wizard/Controls.h"

class QAbstractButton;
class QNSyncWinzardMod;
class Prompt;
class UserError;
struct WizardSettings;

// What every page is built with.
struct WizardContext {
    QNSyncWinzardMod& module;
    Prompt& prompt;
    // Keeps the choices at Finish before Finish writes anything; empty when nothing keeps them.
    Completion::SaveChoices saveChoices;
};

// What a button of the navigation row does; its place in the row follows from it.
enum class NavRole {
    Previous,
    Next,
    Finish,  // stands where Next stands, and ends the program
    Exit,
};

// One button of the navigation row at the foot of a page.
struct NavButtonSpec {
    NavRole role;
    QString name;  // objectName
    QString caption;
};

// The window, its controls and its navigation row, as one page declares them.
struct PageSpec {
    QString name;     // objectName of the page, e.g. "QNSyncSetup1"
    QString caption;  // window title
    QSize clientTwips;
    std::span<const ControlSpec> controls;
    std::span<const NavButtonSpec> navigation;
};

// A top-level page window of fixed client size, without minimise, maximise or close button,
// whose controls are built from its declared layout. The flow shows and hides it, runs its
// activation step on every arrival, and makes the moves the page asks for.
class WizardPage : public QWidget {
    Q_OBJECT
public:
    // The navigation row (twips), after the page's own controls in the tab order.
    static constexpr int NavTop = 4200;
    static constexpr int NavWidth = 1335;
    static constexpr int NavHeight = 495;
    static int navLeft(NavRole role);

    WizardPage(const WizardContext& context, int number, const PageSpec& spec);

    int number() const { return number_; }

    // Runs the page's activation step; a failure in it is shown and ends the step.
    void runActivation();

    // Whether `control` is one of the buttons of the navigation row at the page's foot.
    bool isNavigationButton(const QObject* control) const;

signals:
    // Asked once the page's own checks and storing let the move go ahead.
    void previousRequested();
    void nextRequested();
    // Exit, Finish, or the window system's close request: the program is to end.
    void endRequested();

protected:
    virtual void activate() {}
    // What a page checks or stores before the move its navigation button asks for; false
    // refuses the move and the page stays.
    virtual bool beforePrevious() { return true; }
    virtual bool beforeNext() { return true; }
    virtual bool beforeFinish() { return true; }

    QNSyncWinzardMod& module() const { return context_.module; }
    WizardSettings& settings() const;
    Prompt& prompts() const { return context_.prompt; }
    const Completion::SaveChoices& saveChoices() const { return context_.saveChoices; }

    // The control named `name`, which must exist and be a T: a page whose declaration and code
    // disagree stops the program as it is built, in every build, not when the control is used.
    template <class T>
    T* find(const QString& name) const {
        T* control = findChild<T*>(name);
        if (!control) {
            missingControl(name, T::staticMetaObject.className());
        }
        return control;
    }
    // The entries `name(0)` to `name(N-1)` of a control array.
    template <class T, std::size_t N>
    std::array<T*, N> findArray(const QString& name) const {
        std::array<T*, N> controls{};
        for (std::size_t index = 0; index < N; ++index) {
            controls[index] = find<T>(QStringLiteral("%1(%2)").arg(name).arg(index));
        }
        return controls;
    }

    // Runs one handler; every handler and activation step of a page runs through here, and
    // this is the one place that shows failures and refusals. A failure stops the step where it
    // failed and the user can go on from the page as it stands.
    void runStep(const std::function<void()>& step);
    // Connects a button's click to a handler run through runStep.
    void onClicked(QAbstractButton* button, std::function<void()> handler);
    // A "Required Field" message: input the page refuses.
    void requiredField(const QString& text);

    // The window system's close request acts as Exit; a page not shown takes it as it comes.
    void closeEvent(QCloseEvent* event) override;

private:
    [[noreturn]] void missingControl(const QString& name, const char* type) const;
    void buildLayout(const PageSpec& spec, double dpiX, double dpiY);
    void showFailure(const UserError& error);
    void navigate(NavRole role);

    const WizardContext context_;
    const int number_;
    QList<const QObject*> navigationButtons_;
};
