#include "steps/PageSequence.h"

#include "core/WizardSettings.h"

namespace PageSequence {

bool showsEMailPage(qint16 syncVia) {
    return syncVia == Via::EMail;
}

int nextPage(int page, const WizardSettings& settings) {
    if (page == NetworkPage && !showsEMailPage(settings.SyncVia)) {
        return CompletionPage;
    }
    return page >= DatabasePage && page < PageCount ? page + 1 : 0;
}

int previousPage(int page, const WizardSettings& settings) {
    if (page == CompletionPage && !showsEMailPage(settings.SyncVia)) {
        return NetworkPage;
    }
    return page > DatabasePage && page <= PageCount ? page - 1 : 0;
}

}  // namespace PageSequence
