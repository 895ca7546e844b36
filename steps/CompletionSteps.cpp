#include "steps/CompletionSteps.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <optional>

#include "core/Logging.h"

#include "prefs/PreferencesUpdate.h"
#include "support/LastSyncReset.h"
#include "support/ShellHelpers.h"

namespace Completion {

namespace {

UserError shortcutFailure(const QString& text) {
    UserError failure(text);
    failure.concern(QStringLiteral("ShortcutName"));
    return failure;
}

}  // namespace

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

std::optional<double> checkReset(const QString& date, const QString& time) {
    const std::optional<QDate> day = date.isEmpty() ? std::nullopt : readSyncDate(date);
    if (!date.isEmpty() && !day) {
        //: %1: the date as typed. "Reset last extract date" is the caption of the field on the
        //: page; mm/dd/yyyy and 03/04/2001 are the form the field takes and stay as they are
        throw Refusal(QCoreApplication::translate(
                          "Completion",
                          "Reset last extract date: \"%1\" is not a date. Enter it as "
                          "mm/dd/yyyy, e.g. 03/04/2001, or leave the field empty for "
                          "no reset.")
                          .arg(date),
                      QStringLiteral("Reset"), ResetDatePart);
    }
    const std::optional<QTime> moment = time.isEmpty() ? std::nullopt : readSyncTime(time);
    if (!time.isEmpty() && !moment) {
        //: %1: the time as typed. "Reset last extract Time" is the caption of the field on the
        //: page; hh:mmam/pm and 10:31am are the form the field takes and stay as they are
        throw Refusal(QCoreApplication::translate(
                          "Completion",
                          "Reset last extract Time: \"%1\" is not a time. Enter it as "
                          "hh:mmam/pm, e.g. 10:31am, or leave the field empty for no "
                          "reset.")
                          .arg(time),
                      QStringLiteral("Reset"), ResetTimePart);
    }
    if (!day || !moment) {
        return std::nullopt;
    }
    return ToSyncTimestamp(*day, *moment);
}

void finish(QNSyncWinzardMod& module, Work& work, const Choices& choices) {
    const std::optional<double> reset = checkReset(choices.resetDate, choices.resetTime);
    if (!work.preferencesWritten) {
        writePreferences(module, work);
    }
    // The shortcut is written in full beside its place before the reset, so that one that cannot
    // be made stops Finish before the reset is written; only its move into place comes after.
    enum class Stage { Writing, Resetting, Placing };
    Stage stage = Stage::Writing;
    try {
        CreateDesktopShortcut(module.Settings, choices.shortcutName, [&] {
            stage = Stage::Resetting;
            if (reset) {
                ResetLastSync(module, *reset);
            } else {
                qCDebug(lcDb) << "last-sync reset left out: no date or no time given";
            }
            stage = Stage::Placing;
        });
    } catch (const UserError& failure) {
        if (stage == Stage::Resetting) {
            throw;  // the reset's own failure
        }
        //: %1: why the shortcut could not be made
        QString text = QCoreApplication::translate(
            "Completion", "The desktop shortcut could not be made: %1\n\nNothing was reset.");
        if (stage == Stage::Placing && reset) {
            //: %1: why the shortcut could not be made. "Finish" is the caption of the page's button
            text = QCoreApplication::translate(
                "Completion",
                "The last extract date and time of the partner sites were reset, but the desktop "
                "shortcut was not made: %1\n\nTo make the shortcut, clear both reset fields, so "
                "that the reset is not written again, and press Finish.");
        } else if (stage == Stage::Placing) {
            //: %1: why the shortcut could not be made
            text = QCoreApplication::translate("Completion",
                                               "The desktop shortcut could not be made: %1");
        }
        throw shortcutFailure(text.arg(failure.text()));
    }
}

}  // namespace Completion
