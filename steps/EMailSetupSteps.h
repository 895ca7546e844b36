#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/QNSyncWinzardMod.h"

// Page 5: a sync user and an e-mail address for each partner site, and the address that
// receives error reports. Everything it collects goes into the site table and ErrorsTo.
namespace EMailSetup {

// The database and database type the site list was last loaded for.
struct LoadedFor {
    QString path;
    qint16 dbType = -1;
};

// Arrival: whether the site list is loaded afresh. A list kept after Previous is kept only
// while page 1 still names the database and database type it was loaded for.
bool reloadsSites(const WizardSettings& settings, const LoadedFor& loaded);

// What loading the site list gave, filled as the load goes on, so that a load that stops
// halfway leaves in it what was loaded before it stopped.
struct SiteList {
    QString caption;  // the heading above the list; empty while not yet set
    int count = 0;    // the site table's rows loaded so far
};

// Loads the partner sites of DbType into the site table, afresh from the database. Assignments
// stay with their row while the database is the one loaded before, and are cleared for another.
// Throws DatabaseError.
void loadSites(QNSyncWinzardMod& module, LoadedFor& loaded, SiteList& list);

// The names of the sites `list` loaded, from the site table.
QStringList loadedNames(const WizardSettings& settings, const SiteList& list);

// The users of site table row `k`, in query order. Throws DatabaseError.
QStringList usersOfSite(QNSyncWinzardMod& module, int k);

// The e-mail address of the user named `userName`, when the user has one. Throws DatabaseError.
std::optional<QString> addressOf(QNSyncWinzardMod& module, const QString& userName);

// The answers keys of a site's assignment carry the site's SiteID: "User.3", "Address.3".
inline const QString UserKeyPrefix = QStringLiteral("User.");
inline const QString AddressKeyPrefix = QStringLiteral("Address.");
QString userKey(qint32 siteId);
QString addressKey(qint32 siteId);

// A sync user and an e-mail address for one partner site.
struct Assignment {
    qint32 siteId = 0;
    QString user;
    QString address;
};

// Add: assigns the user and the address to the site's row of the site table. Throws Refusal
// ("User.<SiteID>" or "Address.<SiteID>") for a site that is not among the sites loaded, which
// the page's list never offers, and for an empty address or user, the address checked first.
// Gives the row assigned.
int assign(WizardSettings& settings, const Assignment& assignment);
// The rows of the site table by SiteID (the first of a SiteID that stands twice), for assigning
// many sites: each is then found at once.
using SiteRows = QHash<qint32, int>;
SiteRows siteRows(const WizardSettings& settings);
int assign(WizardSettings& settings, const Assignment& assignment, const SiteRows& rows);

// The entry of site table row `k` as the table stands: an assigned site shows as
// "name (user - address)", any other as its name.
QString siteListEntry(const WizardSettings& settings, int k);

// The rows of the site list that hold an assignment, which a load lists by their names alone.
QList<int> assignedRows(const WizardSettings& settings);

// Next: ErrorsTo, "(none)" when no address was given.
void storeErrorsTo(WizardSettings& settings, const QString& errorsTo);
// Previous: the site list is kept from now on.
void keepSiteList(WizardSettings& settings);

}  // namespace EMailSetup
