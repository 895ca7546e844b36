#include "steps/AnswersRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include "core/CommandLine.h"
#include "core/Logging.h"
#include "prefs/PreferencesUpdate.h"
#include "steps/DatabaseSetupSteps.h"
#include "steps/EMailSetupSteps.h"
#include "steps/IntervalSetupSteps.h"
#include "steps/NetworkSetupSteps.h"
#include "steps/PageSequence.h"
#include "steps/TextDiff.h"
#include "steps/TimeSetupSteps.h"
#include "support/LastSyncReset.h"
#include "support/ShellHelpers.h"

namespace Answers {

namespace {

const QString Sections[] = {DatabaseSection, IntervalSection, TimeSection,
                            NetworkSection,  EMailSection,    CompletionSection};

// Runs the step of `page`; what it refuses or fails is told with the page, its section and the
// key of the entry it is about.
void onPage(int page, const std::function<void()>& step) {
    try {
        step();
    } catch (const UserError& failure) {
        throw StepFailed(page, Sections[page - 1], failure.field(), failure);
    }
}

using PageSequence::Driver;

// Page 1 as its controls are used: the version first, as a tick of its box clears both paths;
// the other options; the engine and the database as the open dialog would give them; a database
// type chosen after the read; a user picked; then Next.
void databasePage(QNSyncWinzardMod& module, const File& file) {
    WizardSettings& settings = module.Settings;
    DatabaseSetup::chooseVersion(settings, file.appVersion == 5);
    DatabaseSetup::choose(settings, &WizardSettings::OsChoice, file.osChoice);
    DatabaseSetup::choose(settings, &WizardSettings::SyncVia, file.syncVia);
    if (!file.exePath.isEmpty()) {
        DatabaseSetup::takeEngine(settings, file.exePath, Driver::AnswersRun);
    }
    DatabaseSetup::DatabaseRead read;
    if (!file.databasePath.isEmpty()) {
        DatabaseSetup::takeDatabase(module, file.databasePath, read, Driver::AnswersRun);
    }
    if (file.dbType) {
        DatabaseSetup::choose(settings, &WizardSettings::DbType, *file.dbType);
    }
    DatabaseSetup::pickUser(settings, file.syncUser);
    DatabaseSetup::next(settings,
                        {.enginePath = settings.ExePath,
                         .databasePath = read.shownPath,
                         .syncUser = file.syncUser,
                         .users = read.users},
                        Driver::AnswersRun);
}

void intervalPage(WizardSettings& settings, const File& file) {
    IntervalSetup::arrive(settings);
    IntervalSetup::store(settings, {.interval = file.intervalValue,
                                    .unit = file.intervalUnit,
                                    .days = file.days,
                                    .closeWhenDone = file.exit,
                                    .wait = file.wait});
}

void networkPage(WizardSettings& settings, const File& file) {
    NetworkSetup::arrive(settings, file.syncPath);
    NetworkSetup::folderChanged(settings, file.syncPath, Driver::AnswersRun);
}

void eMailPage(QNSyncWinzardMod& module, const File& file) {
    EMailSetup::LoadedFor loaded;
    EMailSetup::SiteList list;
    EMailSetup::loadSites(module, loaded, list);
    for (const Assignment& assignment : file.assignments) {
        EMailSetup::assign(module.Settings, assignment);
    }
    EMailSetup::storeErrorsTo(module.Settings, file.errorsTo);
}

// Tells the record that the step of one of pages 1 to 5 is done.
void pageDone(const RunRecord& record, int page) {
    static const char* const done[] = {
        QT_TRANSLATE_NOOP("Answers", "database read, sync user taken"),
        QT_TRANSLATE_NOOP("Answers", "interval stored"),
        QT_TRANSLATE_NOOP("Answers", "hours stored"),
        QT_TRANSLATE_NOOP("Answers", "sync folder taken, command line made"),
        QT_TRANSLATE_NOOP("Answers", "partner sites assigned"),
    };
    record.step(page, Sections[page - 1], QCoreApplication::translate("Answers", done[page - 1]));
}

// The pages in the order their Next buttons lead, each page's step run with the file's choices
// and told to `record`; page 6's is `completion`.
void walkPages(QNSyncWinzardMod& module, const File& file, const RunRecord& record,
               const std::function<void()>& completion) {
    WizardSettings& settings = module.Settings;
    for (int page = PageSequence::DatabasePage; page != 0;
         page = PageSequence::nextPage(page, settings)) {
        onPage(page, [&] {
            switch (page) {
                case PageSequence::DatabasePage:
                    return databasePage(module, file);
                case PageSequence::IntervalPage:
                    return intervalPage(settings, file);
                case PageSequence::TimePage:
                    return TimeSetup::store(settings, {file.hours, file.minuteOption});
                case PageSequence::NetworkPage:
                    return networkPage(settings, file);
                case PageSequence::EMailPage:
                    return eMailPage(module, file);
                default:
                    return completion();
            }
        });
        if (page != PageSequence::CompletionPage) {
            pageDone(record, page);
        }
    }
}

// Every partner row as it stands, LastSync after as before.
QList<PartnerRow> partnerRows(QNSyncWinzardMod& module) {
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    QList<PartnerRow> rows;
    Recordset& sites = module.openQuery(partnerSitesQuery(module.Settings.DbType));
    for (; !sites.Eof(); sites.MoveNext()) {
        const QVariant lastSync = sites.Fields(QStringLiteral("LastSync"));
        rows.append({sites.int32(QStringLiteral("SiteID")), sites.text(QStringLiteral("Name")),
                     lastSync, lastSync});
    }
    return rows;
}

// The rows' LastSync after Finish, read back; where they cannot be read, Finish's own message
// says what it wrote.
void readBackPartners(QNSyncWinzardMod& module, QList<PartnerRow>& rows) {
    try {
        for (const PartnerRow& now : partnerRows(module)) {
            for (PartnerRow& row : rows) {
                if (row.siteId == now.siteId) {
                    row.lastSyncAfter = now.lastSyncBefore;
                }
            }
        }
    } catch (const UserError& failure) {
        qCWarning(lcDb).noquote() << "the partner rows could not be read back:" << failure.text();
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

QString momentText(const QVariant& stamp) {
    if (stamp.isNull()) {
        return QCoreApplication::translate("Answers", "(no value)");
    }
    const SyncMoment moment = FromSyncTimestamp(stamp);
    return moment.dateText + u' ' + moment.timeText;
}

// CR LF lines, as the engine reads them.
QStringList lines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString preferencesReport(QNSyncWinzardMod& module, Written& written) {
    const WizardSettings& settings = module.Settings;
    Completion::Work work;
    const PreferencesPreview preview = previewPreferences(module, work.preferences);
    //: %1: the sync user's name; "qn_users.Preferences" is the database column and stays as it is
    QString report = QCoreApplication::translate(
                         "Answers", "Preferences of user \"%1\" (qn_users.Preferences):\n")
                         .arg(settings.SyncUser);
    if (!preview.userFound) {
        return report +
               QCoreApplication::translate("Answers", "no such user: nothing would be written.\n");
    }
    written.preferences = true;
    written.user = settings.SyncUser;
    written.keys = preferenceKeys(settings);
    const QString diff =
        unifiedDiff(lines(preview.before), lines(preview.after),
                    QCoreApplication::translate("Answers", "Preferences as stored"),
                    QCoreApplication::translate("Answers", "Preferences as they would be written"));
    return report +
           (diff.isEmpty() ? QCoreApplication::translate("Answers", "unchanged.\n") : diff);
}

QString resetReport(QNSyncWinzardMod& module, std::optional<double> reset, Written& written) {
    QString report = QCoreApplication::translate(
        "Answers", "Last synchronisation of the partner sites (qn_site.LastSync):\n");
    written.partners = partnerRows(module);
    for (PartnerRow& row : written.partners) {
        const QString before = momentText(row.lastSyncBefore);
        if (reset) {
            row.lastSyncAfter = *reset;
        }
        //: %1: the site's last synchronisation as stored, which stays
        const QString kept = QCoreApplication::translate("Answers", "%1 (no reset)").arg(before);
        report +=
            //: %1: the site number; %2: the site's name; %3: its last synchronisation as stored;
            //: %4: the one that would be written
            QCoreApplication::translate("Answers", "site %1 \"%2\": %3 -> %4\n")
                .arg(QString::number(row.siteId), row.name, before,
                     reset ? momentText(*reset) : kept);
    }
    return report;
}

QString shortcutReport(const ShortcutPreview& shortcut) {
    //: %1: the path of the shortcut file; %2: its contents, on the lines that follow
    return QCoreApplication::translate("Answers", "Desktop shortcut %1:\n%2")
        .arg(QDir::toNativeSeparators(shortcut.path), shortcut.text);
}

QString shortcutNotMadeReport(const UserError& failure) {
    //: %1: why the shortcut could not be made
    return QCoreApplication::translate(
               "Answers",
               "Desktop shortcut: it could not be made: %1\nNothing would be "
               "reset.\n")
        .arg(failure.text());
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
                //: %1: the page number; %2: the answers file's section name, which stays as it is;
                //: %3: a blank and the key name, or nothing
                QCoreApplication::translate("Answers", "page %1, [%2]%3")
                    .arg(QString::number(page), section, key.isEmpty() ? QString() : u' ' + key)),
      page_(page),
      section_(section),
      key_(key) {
    kind_ = failure.kind();
    heldByAnother_ = failure.heldByAnother();
}

void run(QNSyncWinzardMod& module, const File& file, RunRecord& record) {
    walkPages(module, file, record, [&] {
        Completion::Work work;
        Completion::arrive(work);
        Written& written = record.written;
        // Finish may write the preferences again, or fail after writing some of the site.
        const auto keepWritten = qScopeGuard([&] {
            written.preferences = work.preferencesWritten;
            written.user = module.Settings.SyncUser;
            written.keys =
                work.preferencesWritten ? preferenceKeys(module.Settings) : QStringList();
        });
        Completion::writePreferences(module, work);
        record.step(PageSequence::CompletionPage, CompletionSection,
                    QCoreApplication::translate("Answers", "preferences written"));
        work.prefilled = Completion::prefill(module);
        const SyncMoment reset = resetTexts(file.reset, work.prefilled);
        written.partners = partnerRows(module);
        const auto readBack = qScopeGuard([&] { readBackPartners(module, written.partners); });
        QString shortcut;
        try {
            shortcut = previewDesktopShortcut(module.Settings, file.shortcutName).path;
        } catch (const UserError&) {
            // Finish meets the same, and tells it.
        }
        Completion::finish(module, work,
                           {work.prefilled, reset.dateText, reset.timeText, file.shortcutName});
        written.shortcut = shortcut;
        record.step(PageSequence::CompletionPage, CompletionSection,
                    QCoreApplication::translate("Answers", "finished: reset done, shortcut made"));
    });
}

Preview dryRun(QNSyncWinzardMod& module, const File& file, RunRecord& record) {
    Preview preview;
    walkPages(module, file, record, [&] {
        const WizardSettings& settings = module.Settings;
        //: %1: the path of the database file
        preview.report = QCoreApplication::translate(
                             "Answers", "Dry run: nothing was written to %1 or the desktop.\n\n")
                             .arg(QDir::toNativeSeparators(settings.DatabasePath));
        preview.report += preferencesReport(module, record.written) + u'\n';
        const SyncMoment texts = resetTexts(file.reset, Completion::prefill(module));
        const std::optional<double> reset = Completion::checkReset(texts.dateText, texts.timeText);
        QString shortcut;
        try {
            const ShortcutPreview made = previewDesktopShortcut(settings, file.shortcutName);
            shortcut = shortcutReport(made);
            record.written.shortcut = made.path;
        } catch (const UserError& failure) {
            preview.refusal = {PageSequence::CompletionPage, CompletionSection,
                               QStringLiteral("ShortcutName"), failure.text()};
            shortcut = shortcutNotMadeReport(failure);
        }
        if (!preview.refusal) {
            preview.report += resetReport(module, reset, record.written) + u'\n';
        }
        preview.report +=
            //: %1: the path of the engine program; %2: its arguments, which stay as they are
            QCoreApplication::translate("Answers", "Engine command line:\n%1 %2\n\n")
                .arg(QDir::toNativeSeparators(settings.ExePath), settings.CommandArgs);
        preview.report += shortcut;
    });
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
    if (PageSequence::showsEMailPage(settings.SyncVia)) {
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

Completion::SaveChoices saveTo(const QString& path) {
    return [path](QNSyncWinzardMod& module, const Completion::Choices& choices) {
        try {
            write(path, saved(module, choices));
        } catch (const UserError& failure) {
            // Finish stops before its first write.
            //: %1: why Finish stopped
            throw UserError(QCoreApplication::translate(
                                "Answers", "%1\n\nNothing was reset and no shortcut was made.")
                                .arg(failure.text()),
                            failure.file().isEmpty() ? path : failure.file(), failure.doing());
        }
    };
}

}  // namespace Answers
