#include "steps/DatabaseSetupSteps.h"

#include <QCoreApplication>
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
    return package.Fields(QStringLiteral("SyncType")).toString() == RemoteSyncType ? Db::Remote
                                                                                   : Db::Master;
}

void readPackageInfo(QNSyncWinzardMod& module, DatabaseRead& read) {
    const Recordset& package = module.openQuery(
        keepingFields(neverEdited(PackageInfoQuery()), {QStringLiteral("SyncType"), SiteIdField}));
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
        read.users << users.text(NameField);
        users.MoveNext();
    }
}

}  // namespace

qint16 versionOf(bool versionFiveTicked) {
    return versionFiveTicked ? 5 : 4;
}

QString takeEngine(WizardSettings& settings, const QString& chosen) {
    const QString path = settings.AppVersion == 4 ? GetShortPath(chosen) : chosen;
    if (path.isEmpty()) {
        qCWarning(lcShell) << "no short path for" << chosen << "; the engine path is left empty";
    }
    settings.ExePath = path;
    return path;
}

void takeDatabase(QNSyncWinzardMod& module, const QString& chosen, DatabaseRead& read) {
    WizardSettings& settings = module.Settings;
    settings.DatabasePath = chosen;
    read.shownPath = settings.DatabasePath;
    readPackageInfo(module, read);
    listSiteUsers(module, read);
    if (settings.AppVersion == 4) {
        // The file was read through the path as chosen; only the stored and shown path shortens.
        read.shownPath = GetShortPath(chosen);
        settings.DatabasePath = GetShortPath(chosen);
    }
}

std::optional<qint16> foundType(QNSyncWinzardMod& module) {
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    const Recordset& package = module.openQuery(PackageInfoQuery());
    if (package.RecordCount() == 0) {
        return std::nullopt;
    }
    return typeOf(package);
}

void checkEntries(const Entries& entries) {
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
}

int nextPage(const WizardSettings&) {
    return 2;
}

int previousPage(const WizardSettings&) {
    return 0;
}

}  // namespace DatabaseSetup
