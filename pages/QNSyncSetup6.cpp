#include "pages/QNSyncSetup6.h"

#include "wizard/WizardFlow.h"

namespace {

const ControlSpec Controls[] = {
    NavButton::At(NavButton::PreviousLeft, QStringLiteral("Command3"),
                  QStringLiteral("<< Previous")),
    NavButton::At(NavButton::NextLeft, QStringLiteral("Command1"), QStringLiteral("Finish")),
    NavButton::At(NavButton::ExitLeft, QStringLiteral("Command2"), QStringLiteral("Exit")),
};

}  // namespace

QNSyncSetup6::QNSyncSetup6(const WizardContext& context)
    : WizardPage(context, 6,
                 {QStringLiteral("QNSyncSetup6"), QStringLiteral("Vantrel Complete Setup"),
                  QSize(6165, 4710), Controls}) {
    OnClicked(QStringLiteral("Command3"), [this] { Flow().Previous(Number()); });
    OnClicked(QStringLiteral("Command1"), [this] { Flow().End(); });
    OnClicked(QStringLiteral("Command2"), [this] { Flow().End(); });
}
