#include "steps/CompletionSteps.h"

#include <QScopeGuard>

#include "prefs/PreferencesUpdate.h"
#include "support/LastSyncReset.h"
#include "support/ShellHelpers.h"

namespace Completion {

void arrive(Work& work) {
    work.preferencesWritten = false;
}

void writePreferences(QNSyncWinzardMod& module, Work& work) {
    UpdatePreferences(module, work.preferences);
    work.preferencesWritten = true;
}

SyncMoment prefill(QNSyncWinzardMod& module) {
    // Only the first partner row is read; the rest of the query would keep the file's read lock
    // while the user sits on the page, so the handles go as soon as the row is read.
    const auto release = qScopeGuard([&module] { module.ReleaseHandles(); });
    Recordset& partners = module.OpenQuery(
        module.Settings.DbType == Db::Remote ? CorporateSiteQuery() : RemoteSitesByLastSyncQuery());
    QVariant lastSync;
    if (partners.RecordCount() != 0) {
        lastSync = partners.Fields(QStringLiteral("LastSync"));
        if (lastSync.isNull()) {
            return {};
        }
    }
    return FromSyncTimestamp(lastSync);
}

void checkResetTexts(const QString& date, const QString& time) {
    if (!date.isEmpty() && !ReadSyncDate(date)) {
        throw Refusal(QStringLiteral("Reset last extract date: \"%1\" is not a date. Enter it as "
                                     "mm/dd/yyyy, e.g. 03/04/2001, or leave the field empty for "
                                     "no reset.")
                          .arg(date),
                      QStringLiteral("resetDate"));
    }
    if (!time.isEmpty() && !ReadSyncTime(time)) {
        throw Refusal(QStringLiteral("Reset last extract Time: \"%1\" is not a time. Enter it as "
                                     "hh:mmam/pm, e.g. 10:31am, or leave the field empty for no "
                                     "reset.")
                          .arg(time),
                      QStringLiteral("resetTime"));
    }
}

void finish(QNSyncWinzardMod& module, Work& work, const QString& date, const QString& time,
            const QString& shortcutName) {
    checkResetTexts(date, time);
    if (!work.preferencesWritten) {
        writePreferences(module, work);
    }
    ResetLastSync(module, date, time);
    CreateDesktopShortcut(module.Settings, shortcutName);
}

int nextPage(const WizardSettings&) {
    return 0;
}

int previousPage(const WizardSettings& settings) {
    return settings.SyncVia == Via::EMail ? 5 : 4;
}

}  // namespace Completion
