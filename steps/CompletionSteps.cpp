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
        //: %1: the date as typed. "Reset last extract date" is the caption of the field on the
        //: page; mm/dd/yyyy and 03/04/2001 are the form the field takes and stay as they are
        throw Refusal(QCoreApplication::translate(
                          "Completion",
                          "Reset last extract date: \"%1\" is not a date. Enter it as "
                          "mm/dd/yyyy, e.g. 03/04/2001, or leave the field empty for "
                          "no reset.")
                          .arg(date),
                      QStringLiteral("resetDate"));
    }
    if (!time.isEmpty() && !readSyncTime(time)) {
        //: %1: the time as typed. "Reset last extract Time" is the caption of the field on the
        //: page; hh:mmam/pm and 10:31am are the form the field takes and stay as they are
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
            //: %1: why the shortcut could not be made
            QCoreApplication::translate(
                "Completion", "The desktop shortcut could not be made: %1\n\nNothing was reset.")
                .arg(made.reason));
    }
    if (!made.made) {
        if (*reset) {
            //: %1: why the shortcut could not be made. "Finish" is the caption of the page's button
            throw UserError(
                QCoreApplication::translate(
                    "Completion",
                    "The last extract date and time of the partner sites were reset, but the "
                    "desktop shortcut was not made: %1\n\nTo make the shortcut, clear both "
                    "reset fields, so that the reset is not written again, and press Finish.")
                    .arg(made.reason));
        }
        //: %1: why the shortcut could not be made
        const QString text =
            QCoreApplication::translate("Completion", "The desktop shortcut could not be made: %1");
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
