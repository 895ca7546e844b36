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
#include "wizard/PointerShape.h"
#include "wizard/Prompt.h"

int WizardPage::navLeft(NavRole role) {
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
    setObjectName(spec.name);
    setWindowTitle(QCoreApplication::translate(spec.name.toUtf8().constData(),
                                               spec.caption.toUtf8().constData()));
    setFont(pageFont());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    setFixedSize(Twips::toPixels(spec.clientTwips, dpiX, dpiY));
    buildLayout(spec, dpiX, dpiY);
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
void WizardPage::buildLayout(const PageSpec& spec, double dpiX, double dpiY) {
    std::vector<ControlSpec> controls(spec.controls.begin(), spec.controls.end());
    for (const NavButtonSpec& button : spec.navigation) {
        controls.push_back({.name = button.name,
                            .kind = ControlKind::Button,
                            .caption = tr(button.caption.toUtf8().constData()),
                            .left = navLeft(button.role),
                            .top = NavTop,
                            .width = NavWidth,
                            .height = NavHeight});
    }
    buildControls(this, controls, dpiX, dpiY);
    for (const NavButtonSpec& button : spec.navigation) {
        auto* control = find<QAbstractButton>(button.name);
        navigationButtons_ << control;
        onClicked(control, [this, role = button.role] { navigate(role); });
    }
}

bool WizardPage::isNavigationButton(const QObject* control) const {
    return navigationButtons_.contains(control);
}

void WizardPage::navigate(NavRole role) {
    switch (role) {
        case NavRole::Previous:
            if (beforePrevious()) {
                emit previousRequested();
            }
            return;
        case NavRole::Next:
            if (beforeNext()) {
                emit nextRequested();
            }
            return;
        case NavRole::Finish:
            if (beforeFinish()) {
                emit finishRequested();
            }
            return;
        case NavRole::Exit:
            emit endRequested();
            return;
    }
}

void WizardPage::missingControl(const QString& name, const char* type) const {
    qFatal("Page %s has no control %s of type %s", qPrintable(objectName()), qPrintable(name),
           type);
    std::abort();  // qFatal does not return; this tells the compiler so
}

WizardSettings& WizardPage::settings() const {
    return context_.module.settings;
}

void WizardPage::runActivation() {
    runStep([this] { activate(); });
}

// No exception may leave a Qt slot, so anything a step throws ends here. A step may wait for a
// database file that another program holds: from its first database step on, the pointer says so
// until the step ends (a message it shows takes the ordinary pointer). A step that never opens the
// database, page 1's arrival at start among them, leaves the pointer and its theme alone.
void WizardPage::runStep(const std::function<void()>& step) {
    std::optional<PointerShape> waiting;
    QNSyncWinzardMod& shared = module();
    const auto outerHook = std::exchange(shared.beforeDatabaseStep, [&waiting] {
        if (!waiting) {
            waiting.emplace(Qt::WaitCursor);
        }
    });
    const auto restoreHook = qScopeGuard([&] { shared.beforeDatabaseStep = outerHook; });
    try {
        step();
    } catch (const DatabaseError& error) {
        // Every database step works on the file the user chose.
        showFailure(error.withFile(settings().DatabasePath));
    } catch (const UserError& error) {
        showFailure(error);
    } catch (const std::exception& error) {
        showFailure(UserError(QString::fromLocal8Bit(error.what()), {},
                              tr("An unexpected failure stopped this step")));
    } catch (...) {
        showFailure(UserError(tr("An unexpected failure stopped this step.")));
    }
}

void WizardPage::showFailure(const UserError& error) {
    if (error.kind() == UserError::Kind::Refusal) {
        requiredField(error.text());
        return;
    }
    qCWarning(lcFlow).noquote() << objectName() << "step failed:" << error.message();
    prompts().message(this, error.message(), windowTitle());
}

void WizardPage::onClicked(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler = std::move(handler)] { runStep(handler); });
}

void WizardPage::requiredField(const QString& text) {
    qCInfo(lcFlow) << objectName() << "refused:" << text;
    prompts().message(this, text, tr("Required Field"));
}

// Once the program ends every page is hidden, and a close request then goes through.
void WizardPage::closeEvent(QCloseEvent* event) {
    if (!isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    emit endRequested();
}
