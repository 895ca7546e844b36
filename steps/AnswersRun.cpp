#include "steps/AnswersRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>

#include "core/CommandLine.h"
#include "core/ProgramOptions.h"
#include "prefs/PreferencesUpdate.h"
#include "steps/DatabaseSetupSteps.h"
#include "steps/EMailSetupSteps.h"
#include "steps/IntervalSetupSteps.h"
#include "steps/NetworkSetupSteps.h"
#include "steps/TextDiff.h"
#include "steps/TimeSetupSteps.h"
#include "support/LastSyncReset.h"
#include "support/ShellHelpers.h"

namespace Answers {

namespace {

// The answers key that a step's refusal field stands for.
using KeyOf = std::function<QString(const QString& field)>;

KeyOf sameKey() {
    return [](const QString& field) { return field; };
}

KeyOf key(const QString& key) {
    return [key](const QString&) { return key; };
}

void onPage(int page, const QString& section, const KeyOf& keyOf,
            const std::function<void()>& step) {
    try {
        step();
    } catch (const StepFailed&) {
        throw;
    } catch (const UserError& failure) {
        throw StepFailed(page, section, keyOf(failure.field()), failure);
    }
}

// The engine starts in its own folder, so a path relative to where this program was started would
// name another file there; the pages give only full paths. An empty path is left to the page's
// own refusal.
void refuseRelative(const QString& path) {
    static const QRegularExpression windowsAbsolute(QStringLiteral(R"(^([A-Za-z]:)?[\\/])"));
    if (!path.isEmpty() && !QDir::isAbsolutePath(path) && !windowsAbsolute.match(path).hasMatch()) {
        throw UserError(
            QCoreApplication::translate("Answers", "\"%1\" is a relative path; give the full path.")
                .arg(path));
    }
}

// Page 1: the version first, as a tick of its box clears both paths; then the engine, the
// database, a database type chosen after the read, and a sync user the site has.
void databasePage(QNSyncWinzardMod& module, const File& file) {
    WizardSettings& settings = module.Settings;
    settings.AppVersion = file.appVersion;
    settings.OsChoice = file.osChoice;
    settings.SyncVia = file.syncVia;
    onPage(1, DatabaseSection, key(QStringLiteral("ExePath")),
           [&] { refuseRelative(file.exePath); });
    if (!file.exePath.isEmpty()) {
        DatabaseSetup::takeEngine(settings, file.exePath);
    }
    DatabaseSetup::DatabaseRead read;
    onPage(1, DatabaseSection, key(QStringLiteral("DatabasePath")), [&] {
        refuseRelative(file.databasePath);
        if (!file.databasePath.isEmpty()) {
            DatabaseSetup::takeDatabase(module, file.databasePath, read);
        }
    });
    if (file.dbType) {
        settings.DbType = *file.dbType;
    }
    onPage(1, DatabaseSection, sameKey(), [&] {
        DatabaseSetup::checkEntries({.enginePath = settings.ExePath,
                                     .databasePath = read.shownPath,
                                     .syncUser = file.syncUser});
        // The page offers only the site's users.
        if (!read.users.contains(file.syncUser)) {
            throw Refusal(
                QCoreApplication::translate("Answers",
                                            "\"%1\" is not a user of site %2 in this database; its "
                                            "users are: %3.")
                    .arg(file.syncUser, QString::number(settings.SiteId),
                         read.users.join(QStringLiteral(", "))),
                QStringLiteral("SyncUser"));
        }
        settings.SyncUser = file.syncUser;
    });
}

void intervalPage(WizardSettings& settings, const File& file) {
    IntervalSetup::arrive(settings);
    const KeyOf keyOf = [](const QString& field) {
        return field == QStringLiteral("unit") ? QStringLiteral("IntervalUnit")
                                               : QStringLiteral("IntervalValue");
    };
    onPage(2, IntervalSection, keyOf, [&] {
        IntervalSetup::store(settings, {.interval = file.intervalValue,
                                        .unit = file.intervalUnit,
                                        .days = file.days,
                                        .closeWhenDone = file.exit,
                                        .wait = file.wait});
    });
}

// Page 4 opens only folders that can be read.
void networkPage(WizardSettings& settings, const File& file) {
    onPage(4, NetworkSection, key(QStringLiteral("SyncPath")), [&] {
        refuseRelative(file.syncPath);
        const QFileInfo folder(file.syncPath);
        if (!folder.isDir() || !folder.isReadable()) {
            throw UserError(QCoreApplication::translate(
                                "Answers", "The folder %1 does not exist or cannot be read.")
                                .arg(QDir::toNativeSeparators(file.syncPath)));
        }
        NetworkSetup::arrive(settings, file.syncPath);
        NetworkSetup::folderChanged(settings, file.syncPath);
    });
}

void eMailPage(QNSyncWinzardMod& module, const File& file) {
    WizardSettings& settings = module.Settings;
    EMailSetup::LoadedFor loaded;
    EMailSetup::SiteList list;
    onPage(5, EMailSection, key({}), [&] { EMailSetup::loadSites(module, loaded, list); });
    // A master's file assigns thousands of sites: each is found by a table of the list's rows.
    QHash<qint32, int> rowOfSite;
    rowOfSite.reserve(settings.SiteListCount);
    for (int row = settings.SiteListCount - 1; row >= 0; --row) {
        rowOfSite.insert(settings.SiteIds[row], row);
    }
    for (const Assignment& assignment : file.assignments) {
        const KeyOf keyOf = [&assignment](const QString& field) {
            return field == QStringLiteral("address") ? addressKey(assignment.siteId)
                                                      : userKey(assignment.siteId);
        };
        onPage(5, EMailSection, keyOf, [&] {
            const int row = rowOfSite.value(assignment.siteId, -1);
            if (row < 0) {
                throw UserError(
                    QCoreApplication::translate(
                        "Answers", "Site %1 is not among the partner sites in this database.")
                        .arg(assignment.siteId));
            }
            EMailSetup::assign(settings, row, assignment.address, assignment.user);
        });
    }
    EMailSetup::storeErrorsTo(settings, file.errorsTo);
}

// Pages 1 to 5, up to the arrival at page 6; they read the database but write nothing to it.
void walkToCompletion(QNSyncWinzardMod& module, const File& file) {
    WizardSettings& settings = module.Settings;
    databasePage(module, file);
    intervalPage(settings, file);
    TimeSetup::store(settings, file.hours, file.minuteOption);
    networkPage(settings, file);
    if (settings.SyncVia == Via::EMail) {
        eMailPage(module, file);
    }
}

// Finish's reset texts: what page 6 showed for "as found".
SyncMoment resetTexts(const Reset& reset, const SyncMoment& prefilled) {
    switch (reset.kind) {
        case Reset::Kind::AsFound:
            return prefilled;
        case Reset::Kind::None:
            return {};
        case Reset::Kind::Moment:
            break;
    }
    return {reset.date, reset.time};
}

SyncMoment prefill(QNSyncWinzardMod& module) {
    SyncMoment prefilled;
    onPage(6, CompletionSection, key(QStringLiteral("Reset")),
           [&] { prefilled = Completion::prefill(module); });
    return prefilled;
}

QString momentText(const QVariant& stamp) {
    if (stamp.isNull()) {
        return QCoreApplication::translate("Answers", "(no value)");
    }
    const SyncMoment moment = FromSyncTimestamp(stamp);
    return moment.dateText + u' ' + moment.timeText;
}

// CR LF lines, as the engine reads them.
QList<QStringView> lines(const QString& text) {
    QList<QStringView> lines = QStringView(text).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString preferencesReport(QNSyncWinzardMod& module) {
    const WizardSettings& settings = module.Settings;
    Completion::Work work;
    PreferencesPreview preview;
    onPage(6, CompletionSection, key({}),
           [&] { preview = previewPreferences(module, work.preferences); });
    QString report = QCoreApplication::translate(
                         "Answers", "Preferences of user \"%1\" (qn_users.Preferences):\n")
                         .arg(settings.SyncUser);
    if (!preview.userFound) {
        return report +
               QCoreApplication::translate("Answers", "no such user: nothing would be written.\n");
    }
    const QString diff =
        unifiedDiff(lines(preview.before), lines(preview.after), preview.kept,
                    QCoreApplication::translate("Answers", "Preferences as stored"),
                    QCoreApplication::translate("Answers", "Preferences as they would be written"));
    return report +
           (diff.isEmpty() ? QCoreApplication::translate("Answers", "unchanged.\n") : diff);
}

bool resets(const SyncMoment& reset) {
    return !reset.dateText.isEmpty() && !reset.timeText.isEmpty();
}

QString resetReport(QNSyncWinzardMod& module, const SyncMoment& reset) {
    const QString after =
        resets(reset) ? momentText(ToSyncTimestamp(reset.dateText, reset.timeText)) : QString();
    QString report = QCoreApplication::translate(
        "Answers", "Last synchronisation of the partner sites (qn_site.LastSync):\n");
    // A master has thousands of sites: the texts are looked up once.
    const QString rowText = QCoreApplication::translate("Answers", "site %1 \"%2\": %3 -> %4\n");
    const QString unchanged = QCoreApplication::translate("Answers", "%1 (no reset)");
    onPage(6, CompletionSection, key(QStringLiteral("Reset")), [&] {
        const auto release = qScopeGuard([&module] { module.releaseHandles(); });
        // Only the fields the report shows are kept.
        const QString id = QStringLiteral("SiteID");
        const QString name = QStringLiteral("Name");
        const QString lastSync = QStringLiteral("LastSync");
        Recordset& sites = module.openQuery(neverEdited(
            keepingFields(partnerSitesQuery(module.Settings.DbType), {id, name, lastSync})));
        for (; !sites.Eof(); sites.MoveNext()) {
            const QString before = momentText(sites.Fields(lastSync));
            report += rowText.arg(QString::number(sites.int32(id)), sites.text(name), before,
                                  resets(reset) ? after : unchanged.arg(before));
        }
    });
    return report;
}

QString shortcutReport(const ShortcutPreview& shortcut) {
    return QCoreApplication::translate("Answers", "Desktop shortcut %1:\n%2")
        .arg(QDir::toNativeSeparators(shortcut.path), shortcut.text);
}

// Finish's reset texts, as the real run would take them, checked.
SyncMoment checkedReset(QNSyncWinzardMod& module, const File& file) {
    const SyncMoment reset = resetTexts(file.reset, prefill(module));
    onPage(6, CompletionSection, key(QStringLiteral("Reset")),
           [&] { Completion::checkResetTexts(reset.dateText, reset.timeText); });
    return reset;
}

void refuseShortcut(const ShortcutResult& result) {
    if (!result.made) {
        throw StepFailed(6, CompletionSection, QStringLiteral("ShortcutName"),
                         UserError(QCoreApplication::translate(
                                       "Answers", "The desktop shortcut could not be made: %1")
                                       .arg(result.reason)));
    }
}

// The site file's write lock, taken as the write would take it: another program that holds the
// file is waited for as long as any step waits.
void takeWriteLock(QNSyncWinzardMod& module) {
    onPage(6, CompletionSection, key({}), [&] {
        try {
            module.beginWrite();
        } catch (const DatabaseError& error) {
            throw UserError(
                error.text(), module.Settings.DatabasePath,
                QCoreApplication::translate("Answers",
                                            "Nothing was written: the database could not be "
                                            "opened for writing"));
        }
    });
}

// Tells what stays written when the shortcut, the last thing of all, could not be put in place.
[[noreturn]] void shortcutNotPlaced(const WizardSettings& settings, bool reset,
                                    const QString& reason) {
    const QString text =
        reset ? QCoreApplication::translate(
                    "Answers",
                    "The preferences of user \"%1\" were written and the last extract date and "
                    "time of the partner sites were reset, but the desktop shortcut was not put "
                    "in place: %2")
              : QCoreApplication::translate(
                    "Answers",
                    "The preferences of user \"%1\" were written (no reset was asked for), but "
                    "the desktop shortcut was not put in place: %2");
    throw StepFailed(6, CompletionSection, QStringLiteral("ShortcutName"),
                     UserError(text.arg(settings.SyncUser, reason)));
}

// "/days=Mon,Tue" and the like: the values after the '=', none for an empty switch.
QStringList switchValues(const QString& switchText) {
    return switchText.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
}

QList<int> indexes(const QStringList& values, const std::function<QString(int)>& nameOf,
                   int count) {
    QList<int> indexes;
    for (int index = 0; index < count; ++index) {
        if (values.contains(nameOf(index))) {
            indexes << index;
        }
    }
    return indexes;
}

Reset resetOf(const Completion::Choices& choices) {
    if (choices.resetDate == choices.prefilled.dateText &&
        choices.resetTime == choices.prefilled.timeText) {
        return {};
    }
    if (choices.resetDate.isEmpty() || choices.resetTime.isEmpty()) {
        return {Reset::Kind::None, {}, {}};
    }
    return {Reset::Kind::Moment, choices.resetDate, choices.resetTime};
}

}  // namespace

StepFailed::StepFailed(int page, const QString& section, const QString& key,
                       const UserError& failure)
    : UserError(failure.message(), {},
                QCoreApplication::translate("Answers", "page %1, [%2]%3")
                    .arg(QString::number(page), section, key.isEmpty() ? QString() : u' ' + key)),
      page_(page),
      section_(section),
      key_(key) {
    kind_ = failure.kind();
}

// Everything is checked before anything is written: the pages' steps, the reset, and the
// shortcut written in full under a scratch name beside the old one, which is shown replaceable.
// Then the preferences and the reset are written in one transaction, and the shortcut is moved
// into place after its commit.
void run(QNSyncWinzardMod& module, const File& file) {
    walkToCompletion(module, file);
    const SyncMoment reset = checkedReset(module, file);
    bool committed = false;
    bool resetWritten = false;
    const auto writeAll = [&] {
        takeWriteLock(module);
        try {
            Completion::Work work;
            Completion::arrive(work);
            onPage(6, CompletionSection, key({}),
                   [&] { Completion::writePreferences(module, work); });
            onPage(6, CompletionSection, key(QStringLiteral("Reset")),
                   [&] { resetWritten = ResetLastSync(module, reset.dateText, reset.timeText); });
            onPage(6, CompletionSection, key({}), [&] { module.commitWrite(); });
        } catch (...) {
            module.rollbackWrite();
            throw;
        }
        committed = true;
    };
    const ShortcutResult placed =
        CreateDesktopShortcut(module.Settings, file.shortcutName, writeAll);
    if (!committed) {
        refuseShortcut(placed);
    } else if (!placed.made) {
        shortcutNotPlaced(module.Settings, resetWritten, placed.reason);
    }
}

// The same checks as the run, the write lock taken and let go again, and what would be written
// read within it.
Preview dryRun(QNSyncWinzardMod& module, const File& file) {
    walkToCompletion(module, file);
    const SyncMoment reset = checkedReset(module, file);
    const WizardSettings& settings = module.Settings;
    const ShortcutPreview shortcut = previewDesktopShortcut(settings, file.shortcutName);
    refuseShortcut(shortcut.result);
    takeWriteLock(module);
    const auto letGo = qScopeGuard([&module] { module.rollbackWrite(); });
    Preview preview;
    preview.report = QCoreApplication::translate(
                         "Answers", "Dry run: nothing was written to %1 or the desktop.\n\n")
                         .arg(QDir::toNativeSeparators(settings.DatabasePath));
    preview.report += preferencesReport(module) + u'\n';
    preview.report += resetReport(module, reset) + u'\n';
    preview.report += QCoreApplication::translate("Answers", "Engine command line:\n%1 %2\n\n")
                          .arg(QDir::toNativeSeparators(settings.ExePath), settings.CommandArgs);
    preview.report += shortcutReport(shortcut);
    return preview;
}

File saved(QNSyncWinzardMod& module, const Completion::Choices& choices) {
    const std::optional<qint16> found = DatabaseSetup::foundType(module);
    const WizardSettings& settings = module.Settings;
    File file;
    if (found != settings.DbType) {
        file.dbType = settings.DbType;
    }
    file.osChoice = settings.OsChoice;
    file.syncVia = settings.SyncVia;
    file.appVersion = settings.AppVersion;
    file.exePath = settings.ExePath;
    file.databasePath = settings.DatabasePath;
    file.syncUser = settings.SyncUser;
    file.intervalValue = settings.IntervalValue;
    file.intervalUnit = settings.IntervalUnit;
    file.days = indexes(switchValues(settings.DaysSwitch), CommandLine::dayName, 7);
    file.exit = !settings.ExitSwitch.isEmpty();
    file.wait = !settings.WaitSwitch.isEmpty();
    file.hours = indexes(
        switchValues(settings.HoursSwitch), [](int hour) { return QString::number(hour); },
        TimeSetup::HourCount);
    file.minuteOption = switchValues(settings.MinutesSwitch).value(0).toInt() / 15;
    file.syncPath = settings.SyncPath;
    if (settings.SyncVia == Via::EMail) {
        file.errorsTo = settings.ErrorsTo;
        for (int row = 0; row < settings.SiteListCount; ++row) {
            if (!settings.SiteUsers[row].isEmpty()) {
                file.assignments.append(
                    {settings.SiteIds[row], settings.SiteUsers[row], settings.SiteEmails[row]});
            }
        }
    }
    file.reset = resetOf(choices);
    file.shortcutName = choices.shortcutName;
    return file;
}

int runFile(QNSyncWinzardMod& module, const QString& path, bool previewOnly, QTextStream& out,
            QTextStream& err) {
    const QString program = QStringLiteral("qnsyncsetup: ");
    try {
        const File file = read(path);
        if (previewOnly) {
            out << dryRun(module, file).report;
            return ExitStatus::Written;
        }
        run(module, file);
        out << program
            << QCoreApplication::translate("Answers", "%1 is set up from %2.\n")
                   .arg(QDir::toNativeSeparators(module.Settings.DatabasePath),
                        QDir::toNativeSeparators(path));
        return ExitStatus::Written;
    } catch (const UserError& failure) {
        err << program << failure.message() << '\n';
    }
    return ExitStatus::NotWritten;
}

Completion::SaveChoices saveTo(const QString& path) {
    return [path](QNSyncWinzardMod& module, const Completion::Choices& choices) {
        try {
            write(path, saved(module, choices));
        } catch (const UserError& failure) {
            // Finish stops before its first write.
            throw UserError(QCoreApplication::translate(
                                "Answers", "%1\n\nNothing was reset and no shortcut was made.")
                                .arg(failure.text()),
                            failure.file().isEmpty() ? path : failure.file(), failure.doing());
        }
    };
}

}  // namespace Answers
