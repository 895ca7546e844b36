#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "core/QNSyncWinzardMod.h"

// Page 1: database type, operating system, transport, package version, the engine and database
// files, and this site's sync user.
namespace DatabaseSetup {

// Which path a browse fills (BrowseTarget).
inline constexpr qint16 EngineTarget = 1;
inline constexpr qint16 DatabaseTarget = 2;

// The package version the version box stands for: 5 when ticked, else 4.
qint16 versionOf(bool versionFiveTicked);

// Takes the chosen engine file into ExePath, as chosen or, for version 4, its short form (empty
// when there is none); returns the path as stored and shown.
QString takeEngine(WizardSettings& settings, const QString& chosen);

// What reading a chosen database gave, filled as the read goes on, so that a read that stops
// halfway leaves in it what was done before it stopped.
struct DatabaseRead {
    QString shownPath;             // what the path box shows
    std::optional<qint16> dbType;  // the type the package table gave, when it gave one
    QStringList users;             // the site's users, in query order
};

// Takes the chosen database: DatabasePath, then DbType and SiteId from the package table, then
// the users of the site, then, for version 4, the short form of the path. Throws DatabaseError
// (MissingDriverError for a Jet file without its driver, UnusablePathError for a Jet path the
// driver cannot be handed); what was taken before stays.
void takeDatabase(QNSyncWinzardMod& module, const QString& chosen, DatabaseRead& read);

// The type the package table of DatabasePath gives, read afresh; none without a package row.
// Throws DatabaseError.
std::optional<qint16> foundType(QNSyncWinzardMod& module);

// What the page shows when Next is pressed.
struct Entries {
    QString enginePath;
    QString databasePath;
    QString syncUser;
};

// Next: throws Refusal (the field "ExePath", "DatabasePath" or "SyncUser") for the first entry
// that is empty.
void checkEntries(const Entries& entries);

int nextPage(const WizardSettings& settings);
int previousPage(const WizardSettings& settings);

}  // namespace DatabaseSetup
