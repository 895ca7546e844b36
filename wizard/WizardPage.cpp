#include "wizard/WizardPage.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "core/Logging.h"
#include "core/QNSyncWinzardMod.h"
#include "wizard/Accessibility.h"
#include "wizard/PointerShape.h"
#include "wizard/Prompt.h"
#include "wizard/WizardFlow.h"

int WizardPage::NavLeft(NavRole role) {
    switch (role) {
        case NavRole::Previous:
            return 120;
        case NavRole::Next:
        case NavRole::Finish:
            return 2400;
        case NavRole::Exit:
            return 4680;
    }
    return 0;
}

WizardPage::WizardPage(const WizardContext& context, int number, const PageSpec& spec)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      context_(context),
      number_(number) {
    InstallPageAccessibility();
    setObjectName(spec.name);
    setWindowTitle(QCoreApplication::translate(spec.name.toUtf8().constData(),
                                               spec.caption.toUtf8().constData()));
    setFont(PageFont());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    setFixedSize(Twips::ToPixels(spec.clientTwips, dpiX, dpiY));
    BuildLayout(spec, dpiX, dpiY);
}

// The navigation row's captions, the same on every page, are translated once for all pages.
[[maybe_unused]] const char* const NavigationCaptions[] = {
    QT_TRANSLATE_NOOP("WizardPage", "<< Previous"),
    QT_TRANSLATE_NOOP("WizardPage", "Next >>"),
    QT_TRANSLATE_NOOP("WizardPage", "Finish"),
    QT_TRANSLATE_NOOP("WizardPage", "Exit"),
};

// The navigation buttons are built with the page's own controls, after them, so the tab order
// runs through the page first and then along the row.
void WizardPage::BuildLayout(const PageSpec& spec, double dpiX, double dpiY) {
    std::vector<ControlSpec> controls(spec.controls.begin(), spec.controls.end());
    for (const NavButtonSpec& button : spec.navigation) {
        controls.push_back({.name = button.name,
                            .kind = ControlKind::Button,
                            .caption = tr(button.caption.toUtf8().constData()),
                            .left = NavLeft(button.role),
                            .top = NavTop,
                            .width = NavWidth,
                            .height = NavHeight});
    }
    BuildControls(this, controls, dpiX, dpiY);
    for (const NavButtonSpec& button : spec.navigation) {
        auto* control = Find<QAbstractButton>(button.name);
        navigationButtons_ << control;
        OnClicked(control, [this, role = button.role] { Navigate(role); });
    }
}

bool WizardPage::IsNavigationButton(const QObject* control) const {
    return navigationButtons_.contains(control);
}

void WizardPage::Navigate(NavRole role) {
    switch (role) {
        case NavRole::Previous:
            if (BeforePrevious()) {
                Flow().Previous(number_);
            }
            return;
        case NavRole::Next:
            if (BeforeNext()) {
                Flow().Next(number_);
            }
            return;
        case NavRole::Finish:
            if (BeforeFinish()) {
                Flow().End();
            }
            return;
        case NavRole::Exit:
            Flow().End();
            return;
    }
}

void WizardPage::MissingControl(const QString& name, const char* type) const {
    qFatal("Page %s has no control %s of type %s", qPrintable(objectName()), qPrintable(name),
           type);
    std::abort();  // qFatal does not return; this tells the compiler so
}

WizardSettings& WizardPage::Settings() const {
    return context_.module.Settings;
}

void WizardPage::RunActivation() {
    RunStep([this] { Activate(); });
}

// No exception may leave a Qt slot, so anything a step throws ends here. A step may wait for a
// database file that another program holds: from its first database step on, the pointer says so
// until the step ends (a message it shows takes the ordinary pointer). A step that never opens the
// database, page 1's arrival at start among them, leaves the pointer and its theme alone.
void WizardPage::RunStep(const std::function<void()>& step, Failures failures) {
    std::optional<PointerShape> waiting;
    QNSyncWinzardMod& module = Module();
    const auto outerHook = std::exchange(module.BeforeDatabaseStep, [&waiting] {
        if (!waiting) {
            waiting.emplace(Qt::WaitCursor);
        }
    });
    const auto restoreHook = qScopeGuard([&] { module.BeforeDatabaseStep = outerHook; });
    try {
        step();
    } catch (const DatabaseError& error) {
        // Every database step works on the file the user chose.
        ShowFailure(error.WithFile(Settings().DatabasePath), failures);
    } catch (const UserError& error) {
        ShowFailure(error, failures);
    } catch (const std::exception& error) {
        ShowFailure(UserError(QString::fromLocal8Bit(error.what()), {},
                              tr("An unexpected failure stopped this step")),
                    Failures::Shown);
    } catch (...) {
        ShowFailure(UserError(tr("An unexpected failure stopped this step.")), Failures::Shown);
    }
}

void WizardPage::ShowFailure(const UserError& error, Failures failures) {
    if (error.kind() == UserError::Kind::Refusal) {
        RequiredField(error.text());
        return;
    }
    const bool shown = failures == Failures::Shown || error.mustShow();
    // A silent step's failure reaches only the log: support still needs to know why.
    qCWarning(lcFlow).noquote() << objectName() << (shown ? "step failed:" : "step ended quietly:")
                                << error.Message();
    if (shown) {
        Prompts().Message(this, error.Message(), windowTitle());
    }
}

void WizardPage::OnClicked(QAbstractButton* button, std::function<void()> handler,
                           Failures failures) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler = std::move(handler), failures] { RunStep(handler, failures); });
}

void WizardPage::RequiredField(const QString& text) {
    qCInfo(lcFlow) << objectName() << "refused:" << text;
    Prompts().Message(this, text, tr("Required Field"));
}

void WizardPage::closeEvent(QCloseEvent* event) {
    if (Flow().Ended()) {
        event->accept();
        return;
    }
    event->ignore();
    Flow().End();
}
