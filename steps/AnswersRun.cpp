#include "steps/AnswersRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include "core/CommandLine.h"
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
    WizardSettings& settings = module.settings;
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
    // A master's file assigns thousands of sites: each is found by a table of the list's rows.
    const EMailSetup::SiteRows rows = EMailSetup::siteRows(module.settings);
    for (const Assignment& assignment : file.assignments) {
        EMailSetup::assign(module.settings, assignment, rows);
    }
    EMailSetup::storeErrorsTo(module.settings, file.errorsTo);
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
    WizardSettings& settings = module.settings;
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

// Finish's reset texts: what page 6 showed for "as found".
SyncMoment resetTexts(const Reset& reset, const SyncMoment& prefilled) {
    // None yields two empty texts, which page 6 takes as no reset; Moment leaves the switch and
    // hands over the file's own texts, still unchecked.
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
QList<QStringView> lines(const QString& text) {
    QList<QStringView> lines = QStringView(text).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString preferencesReport(QNSyncWinzardMod& module, RunRecord& record) {
    const WizardSettings& settings = module.settings;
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
    Written& written = record.written;
    written.preferences = true;
    written.user = settings.SyncUser;
    if (record.reported) {
        written.keys = preferenceKeys(settings);
    }
    const QString diff =
        unifiedDiff(lines(preview.before), lines(preview.after), preview.kept,
                    QCoreApplication::translate("Answers", "Preferences as stored"),
                    QCoreApplication::translate("Answers", "Preferences as they would be written"));
    return report +
           (diff.isEmpty() ? QCoreApplication::translate("Answers", "unchanged.\n") : diff);
}

// Each partner row, as it stands and as it would be, also into the record where it is reported.
QString resetReport(QNSyncWinzardMod& module, std::optional<double> reset, RunRecord& record) {
    const QString after = reset ? momentText(*reset) : QString();
    QString report = QCoreApplication::translate(
        "Answers", "Last synchronisation of the partner sites (qn_site.LastSync):\n");
    // A master has thousands of sites: the texts are looked up once, and only the fields the
    // report shows are kept.
    //: %1: the site number; %2: the site's name; %3: its last synchronisation as stored;
    //: %4: the one that would be written
    const QString rowText = QCoreApplication::translate("Answers", "site %1 \"%2\": %3 -> %4\n");
    //: %1: the site's last synchronisation as stored, which stays
    const QString unchanged = QCoreApplication::translate("Answers", "%1 (no reset)");
    const QString id = QStringLiteral("SiteID");
    const QString name = QStringLiteral("Name");
    const QString lastSync = QStringLiteral("LastSync");
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    Recordset& sites = module.openQuery(neverEdited(
        keepingFields(partnerSitesQuery(module.settings.DbType), {id, name, lastSync})));
    for (; !sites.Eof(); sites.MoveNext()) {
        const QVariant stored = sites.Fields(lastSync);
        const QString before = momentText(stored);
        if (record.reported) {
            record.written.partners.append(
                {sites.int32(id), stored, reset ? QVariant(*reset) : stored});
        }
        report += rowText.arg(QString::number(sites.int32(id)), sites.text(name), before,
                              reset ? after : unchanged.arg(before));
    }
    return report;
}

QString shortcutReport(const ShortcutPreview& shortcut) {
    //: %1: the path of the shortcut file; %2: its contents, on the lines that follow
    return QCoreApplication::translate("Answers", "Desktop shortcut %1:\n%2")
        .arg(QDir::toNativeSeparators(shortcut.path), shortcut.text);
}

// Finish's reset, as the run would take it, checked.
std::optional<double> checkedReset(QNSyncWinzardMod& module, const File& file) {
    const SyncMoment texts = resetTexts(file.reset, Completion::prefill(module));
    return Completion::checkReset(texts.dateText, texts.timeText);
}

// The site file's write lock, taken as the write would take it: another program that holds the
// file is waited for as long as any step waits.
void takeWriteLock(QNSyncWinzardMod& module) {
    try {
        module.beginWrite();
    } catch (const DatabaseError& error) {
        UserError told(error.text(), module.settings.DatabasePath,
                       QCoreApplication::translate("Answers",
                                                   "Nothing was written: the database could not "
                                                   "be opened for writing"));
        told.keepHeldFrom(error);
        throw told;
    }
}

UserError shortcutNotMade(const UserError& failure) {
    UserError told(
        //: %1: why the shortcut could not be made
        QCoreApplication::translate("Answers", "The desktop shortcut could not be made: %1")
            .arg(failure.text()));
    told.concern(QStringLiteral("ShortcutName"));
    return told;
}

// Tells what stays written when the shortcut, the last thing of all, could not be put in place.
UserError shortcutNotPlaced(const WizardSettings& settings, bool reset, const UserError& failure) {
    QString text;
    if (reset) {
        //: %1: the sync user; %2: why the shortcut could not be put in place
        text = QCoreApplication::translate(
            "Answers",
            "The preferences of user \"%1\" were written and the last extract date and time of "
            "the partner sites were reset, but the desktop shortcut was not put in place: %2");
    } else {
        //: %1: the sync user; %2: why the shortcut could not be put in place
        text = QCoreApplication::translate(
            "Answers",
            "The preferences of user \"%1\" were written (no reset was asked for), but the "
            "desktop shortcut was not put in place: %2");
    }
    UserError told(text.arg(settings.SyncUser, failure.text()));
    told.concern(QStringLiteral("ShortcutName"));
    return told;
}

// Every partner row as it stands, LastSync after as before.
QList<PartnerRow> partnerRows(QNSyncWinzardMod& module) {
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    QList<PartnerRow> rows;
    const QString id = QStringLiteral("SiteID");
    const QString lastSync = QStringLiteral("LastSync");
    Recordset& sites = module.openQuery(
        neverEdited(keepingFields(partnerSitesQuery(module.settings.DbType), {id, lastSync})));
    for (; !sites.Eof(); sites.MoveNext()) {
        const QVariant stored = sites.Fields(lastSync);
        rows.append({sites.int32(id), stored, stored});
    }
    return rows;
}

// What the transaction wrote, once it is committed.
void committed(const QNSyncWinzardMod& module, std::optional<double> reset, RunRecord& record) {
    Written& written = record.written;
    written.preferences = true;
    written.user = module.settings.SyncUser;
    if (record.reported) {
        written.keys = preferenceKeys(module.settings);
    }
    if (reset) {
        for (PartnerRow& row : written.partners) {
            row.lastSyncAfter = *reset;
        }
    }
}

// "/days=Mon,Tue" and the like: the values after the '=', none for an empty switch.
QStringList switchValues(const QString& switchText) {
    // SkipEmptyParts matters for an empty switch: a plain split would return one empty value
    // instead of none.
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
    // Compared before the test for empty fields: a page that was prefilled empty and left so is
    // saved as AsFound, not None. A moment left as prefilled is likewise not stored, so a repeat
    // on another site uses that site's own.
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
    keepHeldFrom(failure);
}

// Everything is checked before anything is written: the pages' steps, the reset, and the
// shortcut written in full under a scratch name beside the old one, which is shown replaceable.
// Then the preferences and the reset are written in one transaction, and the shortcut is moved
// into place after its commit.
void run(QNSyncWinzardMod& module, const File& file, RunRecord& record) {
    walkPages(module, file, record, [&] {
        const std::optional<double> reset = checkedReset(module, file);
        Written& written = record.written;
        QString shortcut;
        if (record.reported) {
            try {
                shortcut = previewDesktopShortcut(module.settings, file.shortcutName).path;
            } catch (const UserError&) {
                // Making it meets the same, and tells it.
            }
        }
        enum class Stage { Preparing, Writing, Placing };
        Stage stage = Stage::Preparing;
        try {
            CreateDesktopShortcut(module.settings, file.shortcutName, [&] {
                stage = Stage::Writing;
                record.step(PageSequence::CompletionPage, CompletionSection,
                            QCoreApplication::translate(
                                "Answers", "checked; the shortcut ready beside its place"));
                takeWriteLock(module);
                try {
                    if (record.reported) {
                        written.partners = partnerRows(module);  // as the reset finds them
                    }
                    Completion::Work work;
                    Completion::arrive(work);
                    Completion::writePreferences(module, work);
                    if (reset) {
                        ResetLastSync(module, *reset);
                    }
                    module.commitWrite();
                } catch (...) {
                    module.rollbackWrite();
                    throw;
                }
                committed(module, reset, record);
                record.step(
                    PageSequence::CompletionPage, CompletionSection,
                    QCoreApplication::translate("Answers", "preferences and reset written"));
                stage = Stage::Placing;
            });
        } catch (const UserError& failure) {
            switch (stage) {
                case Stage::Preparing:
                    throw shortcutNotMade(failure);
                case Stage::Writing:
                    throw;  // the write's own failure; nothing was written
                case Stage::Placing:
                    break;
            }
            throw shortcutNotPlaced(module.settings, reset.has_value(), failure);
        }
        written.shortcut = shortcut;
        record.step(PageSequence::CompletionPage, CompletionSection,
                    QCoreApplication::translate("Answers", "shortcut put in place"));
    });
}

// The same checks as the run, the write lock taken and let go again, and what would be written
// read within it.
Preview dryRun(QNSyncWinzardMod& module, const File& file, RunRecord& record) {
    Preview preview;
    walkPages(module, file, record, [&] {
        const WizardSettings& settings = module.settings;
        const std::optional<double> reset = checkedReset(module, file);
        ShortcutPreview shortcut;
        try {
            shortcut = previewDesktopShortcut(settings, file.shortcutName);
        } catch (const UserError& failure) {
            throw shortcutNotMade(failure);
        }
        takeWriteLock(module);
        const auto letGo = qScopeGuard([&module] { module.rollbackWrite(); });
        //: %1: the path of the database file
        preview.report = QCoreApplication::translate(
                             "Answers", "Dry run: nothing was written to %1 or the desktop.\n\n")
                             .arg(QDir::toNativeSeparators(settings.DatabasePath));
        preview.report += preferencesReport(module, record) + u'\n';
        preview.report += resetReport(module, reset, record) + u'\n';
        record.written.shortcut = shortcut.path;
        preview.report +=
            //: %1: the path of the engine program; %2: its arguments, which stay as they are
            QCoreApplication::translate("Answers", "Engine command line:\n%1 %2\n\n")
                .arg(QDir::toNativeSeparators(settings.ExePath), settings.CommandArgs);
        preview.report += shortcutReport(shortcut);
    });
    return preview;
}

File saved(QNSyncWinzardMod& module, const Completion::Choices& choices) {
    const std::optional<qint16> found = DatabaseSetup::foundType(module);
    const WizardSettings& settings = module.settings;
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
