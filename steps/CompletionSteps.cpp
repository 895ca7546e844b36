#include "steps/CompletionSteps.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <optional>

#include "prefs/PreferencesUpdate.h"
#include "support/LastSyncReset.h"
#include "support/ShellHelpers.h"

namespace Completion {

void arrive(Work& work) {
    work.preferencesWritten = false;
    work.prefilled = {};
}

void writePreferences(QNSyncWinzardMod& module, Work& work) {
    updatePreferences(module, work.preferences);
    work.preferencesWritten = true;
}

SyncMoment prefill(QNSyncWinzardMod& module) {
    // Only the first partner row is read; the rest of the query would keep the file's read lock
    // while the user sits on the page, so the handles go as soon as the row is read.
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    Recordset& partners = module.openQuery(neverEdited(partnerSitesQuery(module.Settings.DbType)));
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
    if (!date.isEmpty() && !readSyncDate(date)) {
        throw Refusal(QCoreApplication::translate(
                          "Completion",
                          "Reset last extract date: \"%1\" is not a date. Enter it as "
                          "mm/dd/yyyy, e.g. 03/04/2001, or leave the field empty for "
                          "no reset.")
                          .arg(date),
                      QStringLiteral("resetDate"));
    }
    if (!time.isEmpty() && !readSyncTime(time)) {
        throw Refusal(QCoreApplication::translate(
                          "Completion",
                          "Reset last extract Time: \"%1\" is not a time. Enter it as "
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
    // The shortcut is written in full beside its place before the reset, so that one that cannot
    // be made stops Finish before the reset is written; only its move into place comes after.
    std::optional<bool> reset;  // whether the reset was written, once it ran
    const ShortcutResult made = CreateDesktopShortcut(
        module.Settings, shortcutName, [&] { reset = ResetLastSync(module, date, time); });
    if (!made.made && !reset) {
        throw UserError(
            QCoreApplication::translate(
                "Completion", "The desktop shortcut could not be made: %1\n\nNothing was reset.")
                .arg(made.reason));
    }
    if (!made.made) {
        const QString text =
            *reset ? QCoreApplication::translate(
                         "Completion",
                         "The last extract date and time of the partner sites were reset, but the "
                         "desktop shortcut was not made: %1\n\nTo make the shortcut, clear both "
                         "reset fields, so that the reset is not written again, and press Finish.")
                   : QCoreApplication::translate("Completion",
                                                 "The desktop shortcut could not be made: %1");
        throw UserError(text.arg(made.reason));
    }
}

int nextPage(const WizardSettings&) {
    return 0;
}

int previousPage(const WizardSettings& settings) {
    return settings.SyncVia == Via::EMail ? 5 : 4;
}

}  // namespace Completion
