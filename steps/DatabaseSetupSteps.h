#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "core/QNSyncWinzardMod.h"
#include "steps/PageSequence.h"

// Page 1: database type, operating system, transport, package version, the engine and database
// files, and this site's sync user.
namespace DatabaseSetup {

using PageSequence::Driver;

// Which path a browse fills (BrowseTarget).
inline constexpr qint16 EngineTarget = 1;
inline constexpr qint16 DatabaseTarget = 2;

// An option button of a group clicked: DbType, OsChoice or SyncVia becomes its index.
void choose(WizardSettings& settings, qint16 WizardSettings::*group, qint16 index);

// The version box clicked, or seen on arrival: AppVersion 5 when ticked, else 4.
void chooseVersion(WizardSettings& settings, bool versionFiveTicked);

// Takes the chosen engine file into ExePath, as chosen or, for version 4, its short form (empty
// when there is none); returns the path as stored and shown. Throws Refusal ("ExePath") for a
// file that is not there, when the answers run chose it.
QString takeEngine(WizardSettings& settings, const QString& chosen, Driver driver);

// What reading a chosen database gave, filled as the read goes on, so that a read that stops
// halfway leaves in it what was done before it stopped.
struct DatabaseRead {
    QString shownPath;             // what the path box shows
    std::optional<qint16> dbType;  // the type the package table gave, when it gave one
    QStringList users;             // the site's users, in query order
};

// Takes the chosen database: DatabasePath, then DbType and SiteId from the package table, then
// the users of the site, then, for version 4, the short form of the path. Throws Refusal
// ("DatabasePath") for a file that is not there, when the answers run chose it; DatabaseError,
// about "DatabasePath", for a file that cannot be read. What was taken before stays.
void takeDatabase(QNSyncWinzardMod& module, const QString& chosen, DatabaseRead& read,
                  Driver driver);

// The type the package table of DatabasePath gives, read afresh; none without a package row.
// Throws DatabaseError.
std::optional<qint16> foundType(QNSyncWinzardMod& module);

// A user picked from the site's users.
void pickUser(WizardSettings& settings, const QString& user);

// What the page shows when Next is pressed, and the users its list offers.
struct Entries {
    QString enginePath;
    QString databasePath;
    QString syncUser;
    QStringList users;
};

// Next: throws Refusal ("ExePath", "DatabasePath" or "SyncUser") for the first entry that is
// empty; for the answers run also for a sync user who is not among the site's users.
void next(const WizardSettings& settings, const Entries& entries, Driver driver);

}  // namespace DatabaseSetup
