/*
 * Tells whether a run wrote anything, a partner row counting only when its LastSync changed, and
 * hands steps to stepDone when it is set.
 */
#include "steps/RunRecord.h"

#include <algorithm>

namespace Answers {

bool Written::any() const {
    return preferences || !shortcut.isEmpty() ||
           std::any_of(partners.begin(), partners.end(), [](const PartnerRow& row) {
               return row.lastSyncAfter != row.lastSyncBefore;
           });
}

void RunRecord::step(int page, const QString& section, const QString& text) const {
    if (stepDone) {
        stepDone(page, section, text);
    }
}

}  // namespace Answers
