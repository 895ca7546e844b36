#include "pages/WizardPages.h"

#include "pages/QNSyncSetup1.h"
#include "pages/QNSyncSetup2.h"
#include "pages/QNSyncSetup3.h"
#include "pages/QNSyncSetup4.h"
#include "pages/QNSyncSetup5.h"
#include "pages/QNSyncSetup6.h"

namespace {

template <class PageType>
WizardPage* make(const WizardContext& context) {
    return new PageType(context);
}

}  // namespace

WizardFlow::PageMakers WizardPages() {
    return {make<QNSyncSetup1>, make<QNSyncSetup2>, make<QNSyncSetup3>,
            make<QNSyncSetup4>, make<QNSyncSetup5>, make<QNSyncSetup6>};
}
