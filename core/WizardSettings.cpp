/*
 * Grows the five site columns together, taking the length of SiteIds as that of all.
 */
#include "core/WizardSettings.h"

void WizardSettings::ensureSiteRow(int row) {
    const qsizetype needed = qsizetype(row) + 1;
    if (SiteIds.size() >= needed) {
        return;
    }
    SiteIds.resize(needed);
    SiteNames.resize(needed);
    SiteUsers.resize(needed);
    SiteEmails.resize(needed);
    SiteShortNames.resize(needed);
}
