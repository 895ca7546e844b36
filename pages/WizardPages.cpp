#include "pages/WizardPages.h"

#include "pages/QNSyncSetup1.h"
#include "pages/QNSyncSetup2.h"
#include "pages/QNSyncSetup3.h"
#include "pages/QNSyncSetup4.h"
#include "pages/QNSyncSetup5.h"
#include "pages/QNSyncSetup6.h"
#include "steps/CompletionSteps.h"
#include "steps/DatabaseSetupSteps.h"
#include "steps/EMailSetupSteps.h"
#include "steps/IntervalSetupSteps.h"
#include "steps/NetworkSetupSteps.h"
#include "steps/TimeSetupSteps.h"

namespace {

// A page's maker, and where its Next and Previous lead as its steps say.
template <class PageType>
WizardFlow::PageEntry page(WizardFlow::Route next, WizardFlow::Route previous) {
    return {[](const WizardContext& context) -> WizardPage* { return new PageType(context); },
            std::move(next), std::move(previous)};
}

}  // namespace

WizardFlow::PageMakers wizardPages() {
    return {page<QNSyncSetup1>(DatabaseSetup::nextPage, DatabaseSetup::previousPage),
            page<QNSyncSetup2>(IntervalSetup::nextPage, IntervalSetup::previousPage),
            page<QNSyncSetup3>(TimeSetup::nextPage, TimeSetup::previousPage),
            page<QNSyncSetup4>(NetworkSetup::nextPage, NetworkSetup::previousPage),
            page<QNSyncSetup5>(EMailSetup::nextPage, EMailSetup::previousPage),
            page<QNSyncSetup6>(Completion::nextPage, Completion::previousPage)};
}

std::array<PageSpec, WizardFlow::PageCount> wizardPageSpecs() {
    return {QNSyncSetup1::spec(), QNSyncSetup2::spec(), QNSyncSetup3::spec(),
            QNSyncSetup4::spec(), QNSyncSetup5::spec(), QNSyncSetup6::spec()};
}
