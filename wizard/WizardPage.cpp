#include "wizard/WizardPage.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "core/QNSyncWinzardMod.h"
#include "wizard/PointerShape.h"
#include "wizard/Prompt.h"
#include "wizard/WizardFlow.h"

ControlSpec NavButton::At(int left, const QString& name, const QString& caption) {
    return {name, ControlKind::Button, caption, left, Top, Width, Height};
}

WizardPage::WizardPage(const WizardContext& context, int number, const PageSpec& spec)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      context_(context),
      number_(number) {
    setObjectName(spec.name);
    setWindowTitle(spec.caption);
    setFont(PageFont());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    setFixedSize(Twips::ToPixels(spec.clientTwips, dpiX, dpiY));
    BuildControls(this, spec.controls, dpiX, dpiY);
    for (const ControlSpec& control : spec.controls) {
        if (control.kind == ControlKind::Button && control.top == NavButton::Top) {
            navigationButtons_ << findChild<QObject*>(control.name);
        }
    }
}

bool WizardPage::IsNavigationButton(const QObject* control) const {
    return navigationButtons_.contains(control);
}

WizardSettings& WizardPage::Settings() const {
    return context_.module.Settings;
}

void WizardPage::RunActivation() {
    RunStep([this] { Activate(); });
}

// A step may wait for a database file that another program holds; the pointer says so until the
// step ends or has something to say.
void WizardPage::RunStep(const std::function<void()>& step) {
    QString failure;
    {
        const PointerShape waiting(Qt::WaitCursor);
        try {
            step();
        } catch (const DatabaseError& error) {
            failure = DatabaseFailureText(error);
        }
    }
    if (!failure.isEmpty()) {
        Prompts().Message(this, failure, windowTitle());
    }
}

// The engine's own text, and which file it was about.
QString WizardPage::DatabaseFailureText(const DatabaseError& error) const {
    const QString& path = Settings().DatabasePath;
    if (path.isEmpty()) {
        return error.text();
    }
    return QStringLiteral("%1\n\nDatabase: %2").arg(error.text(), QDir::toNativeSeparators(path));
}

void WizardPage::OnClicked(const QString& buttonName, std::function<void()> handler) {
    connect(Control<QAbstractButton>(buttonName), &QAbstractButton::clicked, this,
            [this, handler = std::move(handler)] { RunStep(handler); });
}

void WizardPage::RequiredField(const QString& text) {
    Prompts().Message(this, text, QStringLiteral("Required Field"));
}

void WizardPage::closeEvent(QCloseEvent* event) {
    if (Flow().Ended()) {
        event->accept();
        return;
    }
    event->ignore();
    Flow().End();
}
