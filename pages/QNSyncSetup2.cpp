#include "pages/QNSyncSetup2.h"

#include "wizard/WizardFlow.h"

namespace {

const ControlSpec Controls[] = {
    NavButton::At(NavButton::PreviousLeft, QStringLiteral("Command3"),
                  QStringLiteral("<< Previous")),
    NavButton::At(NavButton::NextLeft, QStringLiteral("Command2"), QStringLiteral("Next >>")),
    NavButton::At(NavButton::ExitLeft, QStringLiteral("Command1"), QStringLiteral("Exit")),
};

}  // namespace

QNSyncSetup2::QNSyncSetup2(const WizardContext& context)
    : WizardPage(context, 2,
                 {QStringLiteral("QNSyncSetup2"), QStringLiteral("Vantrel Interval Setup"),
                  QSize(6195, 4740), Controls}) {
    OnClicked(QStringLiteral("Command3"), [this] { Flow().Previous(Number()); });
    OnClicked(QStringLiteral("Command2"), [this] { Flow().Next(Number()); });
    OnClicked(QStringLiteral("Command1"), [this] { Flow().End(); });
}
