#include "steps/AnswersRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include "core/CommandLine.h"
#include "core/ProgramOptions.h"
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

// The pages in the order their Next buttons lead, each page's step run with the file's choices;
// page 6's is `completion`.
void walkPages(QNSyncWinzardMod& module, const File& file,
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

QString preferencesReport(QNSyncWinzardMod& module) {
    const WizardSettings& settings = module.Settings;
    Completion::Work work;
    const PreferencesPreview preview = previewPreferences(module, work.preferences);
    QString report = QCoreApplication::translate(
                         "Answers", "Preferences of user \"%1\" (qn_users.Preferences):\n")
                         .arg(settings.SyncUser);
    if (!preview.userFound) {
        return report +
               QCoreApplication::translate("Answers", "no such user: nothing would be written.\n");
    }
    const QString diff =
        unifiedDiff(lines(preview.before), lines(preview.after),
                    QCoreApplication::translate("Answers", "Preferences as stored"),
                    QCoreApplication::translate("Answers", "Preferences as they would be written"));
    return report +
           (diff.isEmpty() ? QCoreApplication::translate("Answers", "unchanged.\n") : diff);
}

QString resetReport(QNSyncWinzardMod& module, std::optional<double> reset) {
    const QString after = reset ? momentText(*reset) : QString();
    QString report = QCoreApplication::translate(
        "Answers", "Last synchronisation of the partner sites (qn_site.LastSync):\n");
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    Recordset& sites = module.openQuery(partnerSitesQuery(module.Settings.DbType));
    for (; !sites.Eof(); sites.MoveNext()) {
        const QString before = momentText(sites.Fields(QStringLiteral("LastSync")));
        report +=
            QCoreApplication::translate("Answers", "site %1 \"%2\": %3 -> %4\n")
                .arg(QString::number(sites.int32(QStringLiteral("SiteID"))),
                     sites.text(QStringLiteral("Name")), before,
                     reset ? after
                           : QCoreApplication::translate("Answers", "%1 (no reset)").arg(before));
    }
    return report;
}

QString shortcutReport(const ShortcutPreview& shortcut) {
    return QCoreApplication::translate("Answers", "Desktop shortcut %1:\n%2")
        .arg(QDir::toNativeSeparators(shortcut.path), shortcut.text);
}

QString shortcutNotMadeReport(const UserError& failure) {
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
                QCoreApplication::translate("Answers", "page %1, [%2]%3")
                    .arg(QString::number(page), section, key.isEmpty() ? QString() : u' ' + key)),
      page_(page),
      section_(section),
      key_(key) {
    kind_ = failure.kind();
}

void run(QNSyncWinzardMod& module, const File& file) {
    walkPages(module, file, [&] {
        Completion::Work work;
        Completion::arrive(work);
        Completion::writePreferences(module, work);
        work.prefilled = Completion::prefill(module);
        const SyncMoment reset = resetTexts(file.reset, work.prefilled);
        Completion::finish(module, work,
                           {work.prefilled, reset.dateText, reset.timeText, file.shortcutName});
    });
}

Preview dryRun(QNSyncWinzardMod& module, const File& file) {
    Preview preview;
    walkPages(module, file, [&] {
        const WizardSettings& settings = module.Settings;
        preview.report = QCoreApplication::translate(
                             "Answers", "Dry run: nothing was written to %1 or the desktop.\n\n")
                             .arg(QDir::toNativeSeparators(settings.DatabasePath));
        preview.report += preferencesReport(module) + u'\n';
        const SyncMoment texts = resetTexts(file.reset, Completion::prefill(module));
        const std::optional<double> reset = Completion::checkReset(texts.dateText, texts.timeText);
        QString shortcut;
        try {
            shortcut = shortcutReport(previewDesktopShortcut(settings, file.shortcutName));
        } catch (const UserError& failure) {
            preview.complete = false;
            shortcut = shortcutNotMadeReport(failure);
        }
        if (preview.complete) {
            preview.report += resetReport(module, reset) + u'\n';
        }
        preview.report +=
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

int runFile(QNSyncWinzardMod& module, const QString& path, bool previewOnly, QTextStream& out,
            QTextStream& err) {
    const QString program = QStringLiteral("qnsyncsetup: ");
    try {
        const File file = read(path);
        if (previewOnly) {
            const Preview preview = dryRun(module, file);
            out << preview.report;
            return preview.complete ? ExitStatus::Written : ExitStatus::NotWritten;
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
