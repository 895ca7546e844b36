#include "steps/PageSequence.h"

#include "core/WizardSettings.h"

namespace PageSequence {

namespace {

bool showsEMailPage(const WizardSettings& settings) {
    return settings.SyncVia == Via::EMail;
}

}  // namespace

int nextPage(int page, const WizardSettings& settings) {
    if (page == NetworkPage && !showsEMailPage(settings)) {
        return CompletionPage;
    }
    return page >= DatabasePage && page < PageCount ? page + 1 : 0;
}

int previousPage(int page, const WizardSettings& settings) {
    if (page == CompletionPage && !showsEMailPage(settings)) {
        return NetworkPage;
    }
    return page > DatabasePage && page <= PageCount ? page - 1 : 0;
}

}  // namespace PageSequence
