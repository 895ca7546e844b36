/*
 * Takes the engine program, the database file and the sync user into the wizard settings and
 * checks them. Each setter changes only the settings it is given, while takeDatabase also queries
 * the file and hands the type, user names and path to show back in a DatabaseRead. The version has
 * to be chosen before either path, because version 4 stores short paths. The next function changes
 * nothing: it refuses incomplete entries and, in an answers run, a user the database read did not
 * list.
 */
#include "steps/DatabaseSetupSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/Logging.h"
#include "support/ShellHelpers.h"

namespace DatabaseSetup {

namespace {

const QString RemoteSyncType = QStringLiteral("R");
const QString SiteIdField = QStringLiteral("SiteID");
const QString NameField = QStringLiteral("Name");

// Only an exact "R" marks a remote site's database; an empty value means master.
qint16 typeOf(const Recordset& package) {
    // The comparison is exact, so "r" gives Db::Master just as an empty value does.
    return package.Fields(QStringLiteral("SyncType")).toString() == RemoteSyncType ? Db::Remote
                                                                                   : Db::Master;
}

void readPackageInfo(QNSyncWinzardMod& module, DatabaseRead& read) {
    const Recordset& package = module.openQuery(
        keepingFields(neverEdited(PackageInfoQuery()), {QStringLiteral("SyncType"), SiteIdField}));
    // Without a package row DbType and SiteId keep their earlier values, and listSiteUsers then
    // queries with that SiteId.
    if (package.RecordCount() == 0) {
        return;
    }
    WizardSettings& settings = module.Settings;
    settings.DbType = typeOf(package);
    read.dbType = settings.DbType;
    settings.SiteId = package.int32(SiteIdField);
}

void listSiteUsers(QNSyncWinzardMod& module, DatabaseRead& read) {
    Recordset& users = module.openQuery(
        keepingFields(neverEdited(UsersOfSiteQuery(module.Settings.SiteId)), {NameField}));
    if (users.RecordCount() == 0) {
        return;
    }
    while (!users.Eof()) {
        // Names are added to whatever read.users already holds, so a second read into the same
        // DatabaseRead would mix two lists.
        read.users << users.text(NameField);
        users.MoveNext();
    }
}

// The open dialog offers only existing files; a file named in the answers must be one too.
void checkExisting(const QString& chosen, const QString& field, Driver driver) {
    PageSequence::refuseRelativePath(chosen, field, driver);
    // isFile is false for a folder as well as for a missing path, so both are refused.
    if (driver == Driver::AnswersRun && !QFileInfo(chosen).isFile()) {
        //: %1: the path of the file named
        throw Refusal(QCoreApplication::translate("DatabaseSetup", "There is no file %1.")
                          .arg(QDir::toNativeSeparators(chosen)),
                      field);
    }
}

}  // namespace

// The member pointer selects the field to set. A DbType meant to override the database's own must
// be chosen after takeDatabase, since readPackageInfo overwrites it.
void choose(WizardSettings& settings, qint16 WizardSettings::*group, qint16 index) {
    settings.*group = index;
}

void chooseVersion(WizardSettings& settings, bool versionFiveTicked) {
    settings.AppVersion = versionFiveTicked ? 5 : 4;
}

QString takeEngine(WizardSettings& settings, const QString& chosen, Driver driver) {
    checkExisting(chosen, QStringLiteral("ExePath"), driver);
    // An empty short path is stored all the same; next then refuses it as a missing ExePath when
    // it is passed on as enginePath.
    const QString path = settings.AppVersion == 4 ? GetShortPath(chosen) : chosen;
    if (path.isEmpty()) {
        qCWarning(lcShell) << "no short path for" << chosen << "; the engine path is left empty";
    }
    settings.ExePath = path;
    return path;
}

void takeDatabase(QNSyncWinzardMod& module, const QString& chosen, DatabaseRead& read,
                  Driver driver) {
    const QString field = QStringLiteral("DatabasePath");
    checkExisting(chosen, field, driver);
    WizardSettings& settings = module.Settings;
    settings.DatabasePath = chosen;
    read.shownPath = settings.DatabasePath;
    try {
        // This must come before listSiteUsers, which filters by the SiteId set here.
        readPackageInfo(module, read);
        listSiteUsers(module, read);
    } catch (UserError& failure) {
        // Names the field on the caught object itself, so the bare throw passes on the same
        // exception, type kept, and onPage can report its key.
        failure.concern(field);
        throw;
    }
    if (settings.AppVersion == 4) {
        // The file was read through the path as chosen; only the stored and shown path shortens.
        read.shownPath = GetShortPath(chosen);
        settings.DatabasePath = GetShortPath(chosen);
    }
}

// Leaves the settings untouched, so that saved can compare the result with DbType; an empty result
// differs from every DbType, and the type is then written to the answers.
std::optional<qint16> foundType(QNSyncWinzardMod& module) {
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    const Recordset& package = module.openQuery(PackageInfoQuery());
    if (package.RecordCount() == 0) {
        return std::nullopt;
    }
    return typeOf(package);
}

void pickUser(WizardSettings& settings, const QString& user) {
    settings.SyncUser = user;
}

void next(const WizardSettings& settings, const Entries& entries, Driver driver) {
    if (entries.enginePath.isEmpty()) {
        throw Refusal(
            QCoreApplication::translate("DatabaseSetup", "You must specify a Vantrel Path"),
            QStringLiteral("ExePath"));
    }
    if (entries.databasePath.isEmpty()) {
        throw Refusal(QCoreApplication::translate("DatabaseSetup",
                                                  "You must specify a Quintra Database Path"),
                      QStringLiteral("DatabasePath"));
    }
    if (entries.syncUser.isEmpty()) {
        throw Refusal(QCoreApplication::translate("DatabaseSetup",
                                                  "You must specify a Sync User for this site"),
                      QStringLiteral("SyncUser"));
    }
    // The page's list offers only the site's users.
    if (driver == Driver::AnswersRun && !entries.users.contains(entries.syncUser)) {
        //: %1: the user named in the answers file; %2: the site number; %3: the site's users,
        //: separated by commas
        throw Refusal(QCoreApplication::translate(
                          "DatabaseSetup",
                          "\"%1\" is not a user of site %2 in this database; its users are: %3.")
                          .arg(entries.syncUser, QString::number(settings.SiteId),
                               entries.users.join(QStringLiteral(", "))),
                      QStringLiteral("SyncUser"));
    }
}

}  // namespace DatabaseSetup
