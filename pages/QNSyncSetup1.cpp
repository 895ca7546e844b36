#include "pages/QNSyncSetup1.h"

#include "wizard/WizardFlow.h"

namespace {

const ControlSpec Controls[] = {
    NavButton::At(NavButton::NextLeft, QStringLiteral("Command2"), QStringLiteral("Next >>")),
    NavButton::At(NavButton::ExitLeft, QStringLiteral("Command1"), QStringLiteral("Exit")),
};

}  // namespace

QNSyncSetup1::QNSyncSetup1(const WizardContext& context)
    : WizardPage(context, 1,
                 {QStringLiteral("QNSyncSetup1"), QStringLiteral("Vantrel Database Setup"),
                  QSize(6105, 4740), Controls}) {
    OnClicked(QStringLiteral("Command2"), [this] { Flow().Next(Number()); });
    OnClicked(QStringLiteral("Command1"), [this] { Flow().End(); });
}
