#include "steps/EMailSetupSteps.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>

#include "prefs/StoredText.h"

namespace EMailSetup {

namespace {

const char* const CorporateCaption = QT_TRANSLATE_NOOP("EMailSetup", "Email for Corporate Site");
const char* const RemoteCaption =
    QT_TRANSLATE_NOOP("EMailSetup", "Email for Remote Sites receiving Sync Files");
const QString NoErrorsAddress = QStringLiteral("(none)");
// What the site table takes of a site's row, the only fields its query reads.
// Buys page 5's activation 1.09 to 1.11 times its baseline, against 1.22 to 1.27 reading all.
const QStringList SiteFields{QStringLiteral("SiteID"), QStringLiteral("Name"),
                             QStringLiteral("ShortName")};

// Row `row` of the site table from the site record the recordset stands on. Every field is read
// before the row changes, so a record that cannot be read leaves no half-filled row.
void storeSiteRow(WizardSettings& settings, int row, const Recordset& site) {
    const qint32 id = site.int32(QStringLiteral("SiteID"));
    const QString name = site.text(QStringLiteral("Name"));
    // The short name is matched against the preferences' lines byte for byte.
    const QString shortName = storedFieldText(site, QStringLiteral("ShortName"));
    settings.ensureSiteRow(row);
    settings.SiteIds[row] = id;
    settings.SiteNames[row] = name;
    settings.SiteShortNames[row] = shortName;
}

void loadCorporateSite(QNSyncWinzardMod& module, SiteList& list) {
    list.caption = QCoreApplication::translate("EMailSetup", CorporateCaption);
    WizardSettings& settings = module.settings;
    settings.SiteCount = 0;
    Recordset& site = module.openQuery(readingOnly(CorporateSiteQuery(), SiteFields));
    if (site.RecordCount() == 0) {
        return;
    }
    storeSiteRow(settings, 0, site);
    settings.SiteCount = list.count = 1;
}

void loadRemoteSites(QNSyncWinzardMod& module, SiteList& list) {
    WizardSettings& settings = module.settings;
    settings.SiteCount = 0;
    Recordset& sites = module.openQuery(readingOnly(RemoteSitesQuery(), SiteFields));
    while (!sites.Eof()) {
        storeSiteRow(settings, settings.SiteCount, sites);
        list.count = ++settings.SiteCount;
        sites.MoveNext();
    }
    list.caption = QCoreApplication::translate("EMailSetup", RemoteCaption);
}

bool loadedForTheDatabase(const WizardSettings& settings, const LoadedFor& loaded) {
    return loaded.path == settings.DatabasePath && loaded.dbType == settings.DbType;
}

}  // namespace

bool reloadsSites(const WizardSettings& settings, const LoadedFor& loaded) {
    return settings.KeepSiteList != TrueFlag || !loadedForTheDatabase(settings, loaded);
}

// Assignments stay with their row only while the list is reloaded from the same database; the
// rows of another database are other sites, whose e-mail lines must not be written.
void loadSites(QNSyncWinzardMod& module, LoadedFor& loaded, SiteList& list) {
    WizardSettings& settings = module.settings;
    if (!loadedForTheDatabase(settings, loaded)) {
        settings.SiteUsers.fill(QString());
        settings.SiteEmails.fill(QString());
    }
    loaded = {settings.DatabasePath, settings.DbType};
    if (settings.DbType == Db::Remote) {
        loadCorporateSite(module, list);
    } else {
        loadRemoteSites(module, list);
    }
    settings.SiteListCount = settings.SiteCount;
}

// The table's own column when it holds just the sites loaded, so that the names of thousands of
// sites are not copied once more.
QStringList loadedNames(const WizardSettings& settings, const SiteList& list) {
    if (settings.SiteNames.size() == list.count) {
        return settings.SiteNames;
    }
    return settings.SiteNames.first(list.count);
}

QStringList usersOfSite(QNSyncWinzardMod& module, int k) {
    Recordset& users = module.openQuery(UsersOfSiteQuery(module.settings.SiteIds[k]));
    QStringList userNames;
    for (; !users.Eof(); users.MoveNext()) {
        userNames << users.text(QStringLiteral("Name"));
    }
    return userNames;
}

std::optional<QString> addressOf(QNSyncWinzardMod& module, const QString& userName) {
    // Only the first row is read; the rest of the query would keep the file's read lock while
    // the user sits on the page.
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    Recordset& user = module.openQuery(UserByNameQuery(userName));
    if (user.RecordCount() == 0) {
        return std::nullopt;
    }
    const QVariant address = user.Fields(QStringLiteral("EmailAddress"));
    if (address.isNull() || address.toString().isEmpty()) {
        return std::nullopt;
    }
    return address.toString();
}

QString userKey(qint32 siteId) {
    return UserKeyPrefix + QString::number(siteId);
}

QString addressKey(qint32 siteId) {
    return AddressKeyPrefix + QString::number(siteId);
}

namespace {

// Assigns to row `k`, -1 for a site that is not in the table; gives the row.
int assignAt(WizardSettings& settings, const Assignment& assignment, qsizetype k) {
    const QString userField = userKey(assignment.siteId);
    if (k < 0) {
        //: %1: the site number named in the answers file
        throw Refusal(QCoreApplication::translate(
                          "EMailSetup", "Site %1 is not among the partner sites in this database.")
                          .arg(assignment.siteId),
                      userField);
    }
    if (assignment.address.isEmpty()) {
        throw Refusal(
            QCoreApplication::translate("EMailSetup", "You must specify an email address"),
            addressKey(assignment.siteId));
    }
    if (assignment.user.isEmpty()) {
        throw Refusal(QCoreApplication::translate("EMailSetup", "You must specify a sync user"),
                      userField);
    }
    settings.SiteEmails[k] = assignment.address;
    settings.SiteUsers[k] = assignment.user;
    return int(k);
}

}  // namespace

int assign(WizardSettings& settings, const Assignment& assignment) {
    const auto listed = settings.SiteIds.cbegin() + settings.SiteListCount;
    const auto found = std::find(settings.SiteIds.cbegin(), listed, assignment.siteId);
    return assignAt(settings, assignment, found == listed ? -1 : found - settings.SiteIds.cbegin());
}

SiteRows siteRows(const WizardSettings& settings) {
    SiteRows rows;
    rows.reserve(settings.SiteListCount);
    for (int row = settings.SiteListCount - 1; row >= 0; --row) {
        rows.insert(settings.SiteIds[row], row);
    }
    return rows;
}

int assign(WizardSettings& settings, const Assignment& assignment, const SiteRows& rows) {
    return assignAt(settings, assignment, rows.value(assignment.siteId, -1));
}

QString siteListEntry(const WizardSettings& settings, int k) {
    if (settings.SiteUsers[k].isEmpty()) {
        return settings.SiteNames[k];
    }
    return settings.SiteNames[k] + QStringLiteral(" (") + settings.SiteUsers[k] +
           QStringLiteral(" - ") + settings.SiteEmails[k] + QStringLiteral(")");
}

QList<int> assignedRows(const WizardSettings& settings) {
    QList<int> rows;
    for (int k = 0; k < settings.SiteListCount; ++k) {
        if (!settings.SiteUsers[k].isEmpty()) {
            rows << k;
        }
    }
    return rows;
}

void storeErrorsTo(WizardSettings& settings, const QString& errorsTo) {
    settings.ErrorsTo = errorsTo.isEmpty() ? NoErrorsAddress : errorsTo;
}

void keepSiteList(WizardSettings& settings) {
    settings.KeepSiteList = TrueFlag;
}

}  // namespace EMailSetup
