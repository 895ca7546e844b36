#include "pages/WizardPages.h"

#include "pages/QNSyncSetup1.h"
#include "pages/QNSyncSetup2.h"
#include "pages/QNSyncSetup3.h"
#include "pages/QNSyncSetup4.h"
#include "pages/QNSyncSetup5.h"
#include "pages/QNSyncSetup6.h"
#include "steps/PageSequence.h"

namespace {

// A page's maker, and where its Next and Previous lead by the page sequence's rule.
template <class PageType>
WizardFlow::PageEntry page(int number) {
    return {[](const WizardContext& context) -> WizardPage* { return new PageType(context); },
            [number](const WizardSettings& settings) {
                return PageSequence::nextPage(number, settings);
            },
            [number](const WizardSettings& settings) {
                return PageSequence::previousPage(number, settings);
            }};
}

}  // namespace

WizardFlow::PageMakers wizardPages() {
    static_assert(WizardFlow::PageCount == PageSequence::PageCount);
    return {page<QNSyncSetup1>(PageSequence::DatabasePage),
            page<QNSyncSetup2>(PageSequence::IntervalPage),
            page<QNSyncSetup3>(PageSequence::TimePage),
            page<QNSyncSetup4>(PageSequence::NetworkPage),
            page<QNSyncSetup5>(PageSequence::EMailPage),
            page<QNSyncSetup6>(PageSequence::CompletionPage)};
}

std::array<PageSpec, WizardFlow::PageCount> wizardPageSpecs() {
    return {QNSyncSetup1::spec(), QNSyncSetup2::spec(), QNSyncSetup3::spec(),
            QNSyncSetup4::spec(), QNSyncSetup5::spec(), QNSyncSetup6::spec()};
}
