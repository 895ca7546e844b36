#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

class SalesDatabase;
class Recordset;

// The one record that every page reads and writes; nothing else passes between pages. The site
// table (five parallel columns) grows as page 5 loads sites, so any number of partner sites fits.
struct WizardSettings {
    std::shared_ptr<SalesDatabase> CurrentDb;  // database opened by the latest database step
    std::shared_ptr<Recordset> CurrentRs;      // recordset opened by the latest database step
    QString IntervalValue;
    QString IntervalUnit;
    QString IntervalSwitch;  // interval value and unit letter, e.g. "1h"
    QString DaysSwitch;      // "/days=..." or empty
    QString ExitSwitch;      // "/exit" or empty
    QString WaitSwitch;      // "/wait" or empty
    QString CommandArgs;     // the engine command line
    QString HoursSwitch;     // "/hours=..." or empty
    QString MinutesSwitch;   // "/minutes=..." or empty before page 3's first Next
    QString ExePath;
    QString DatabasePath;
    QString SyncPath;
    QString SyncUser;
    qint16 OsChoice = 0;      // 0 "Windows 9x/Me", 1 "Windows NT/W2K/XP"
    qint16 DbType = 0;        // 0 Master, 1 Remote
    qint16 SyncVia = 0;       // 0 Network, 1 EMail
    qint16 BrowseTarget = 0;  // 1 engine executable, 2 database
    qint32 SiteId = 0;
    QString ErrorsTo;
    QList<qint32> SiteIds;
    QList<QString> SiteNames;
    QList<QString> SiteUsers;
    QList<QString> SiteEmails;
    QList<QString> SiteShortNames;
    int SiteCount = 0;
    int SiteListCount = 0;
    qint16 AppVersion = 0;    // 4 or 5 once page 1 has been shown
    qint16 KeepSiteList = 0;  // -1 once page 5's Previous was pressed

    // Makes row `row` of the site table exist in all five columns; rows already there keep their
    // values, so assignments stay with their row number across reloads.
    void ensureSiteRow(int row);
};

namespace Db {
inline constexpr qint16 Master = 0;
inline constexpr qint16 Remote = 1;
}  // namespace Db

namespace Via {
inline constexpr qint16 Network = 0;
inline constexpr qint16 EMail = 1;
}  // namespace Via

inline constexpr qint16 TrueFlag = -1;
