#include "pages/QNSyncSetup3.h"

#include "wizard/WizardFlow.h"

namespace {

const ControlSpec Controls[] = {
    NavButton::At(NavButton::PreviousLeft, QStringLiteral("Command3"),
                  QStringLiteral("<< Previous")),
    NavButton::At(NavButton::NextLeft, QStringLiteral("Command2"), QStringLiteral("Next >>")),
    NavButton::At(NavButton::ExitLeft, QStringLiteral("Command1"), QStringLiteral("Exit")),
};

}  // namespace

QNSyncSetup3::QNSyncSetup3(const WizardContext& context)
    : WizardPage(context, 3,
                 {QStringLiteral("QNSyncSetup3"), QStringLiteral("Vantrel Time Setup"),
                  QSize(6195, 4740), Controls}) {
    OnClicked(QStringLiteral("Command3"), [this] { Flow().Previous(Number()); });
    OnClicked(QStringLiteral("Command2"), [this] { Flow().Next(Number()); });
    OnClicked(QStringLiteral("Command1"), [this] { Flow().End(); });
}
