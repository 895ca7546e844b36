// The pages' steps without a widget: where each page leads, what each stores, what each
// refuses and with which message, and what the database steps read and write.
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "steps/CompletionSteps.h"
#include "steps/DatabaseSetupSteps.h"
#include "steps/EMailSetupSteps.h"
#include "steps/IntervalSetupSteps.h"
#include "steps/NetworkSetupSteps.h"
#include "steps/PageSequence.h"
#include "steps/TimeSetupSteps.h"

namespace {

using PageSequence::Driver;
using Route = int (*)(int page, const WizardSettings&);

// The pages met going forward from page 1 and back from the last, as the route rule leads.
QList<int> walk(Route route, int from, const WizardSettings& settings) {
    // The starting page goes in first, so the list holds it even when the route leads nowhere from
    // it.
    QList<int> pages{from};
    // A route returns 0 when no page follows, and that ends the loop; a route that never gave 0
    // would keep it running. For a network set-up going forward, 1 leads to 2, 3, 4 and 6, then 0
    // ends the walk with {1, 2, 3, 4, 6}.
    while (const int next = route(pages.last(), settings)) {
        pages << next;
    }
    return pages;
}

// Site 1 is the database's own site here, and East and West are its partners. West has no last
// value and EASTBOSS no address, so the tests below meet missing values as well as present ones.
// East's 36954.43819 is the moment the completion test expects back as 03/04/2001 10:31am.
const QString MasterSite =
    packageSql("M", 1) +
    sitesSql({{1, "Head Office", "HQ", 1, 36950.0},
              {2, "East", "EA", 1000, 36954.43819},
              {3, "West", "WE", 2000}}) +
    usersSql({{"SYNCHQ", 1, "sync@hq.example"}, {"EASTSYNC", 2, "east@example"}, {"EASTBOSS", 2}});

// The same head office and East as seen from site 2. The two moments are swapped against
// MasterSite, so a prefill that read the database's own site instead of its partner would show the
// wrong date.
const QString remoteSite =
    packageSql("R", 2) +
    sitesSql({{1, "Head Office", "HQ", 1, 36954.43819}, {2, "East", "EA", 1000, 36950.0}}) +
    usersSql({{"SYNCHQ", 1, "sync@hq.example"}, {"EASTSYNC", 2, ""}, {"EASTBOSS", 2}});

// A refusal's message and field, or empty texts when `step` refused nothing.
QPair<QString, QString> refusalOf(const std::function<void()>& step) {
    // Only a Refusal is turned into texts; anything else that `step` throws goes on to the calling
    // test. Changes the step made before refusing stay in the objects it captured, so a test can
    // check them afterwards.
    try {
        step();
    } catch (const Refusal& refusal) {
        return {refusal.text(), refusal.field()};
    }
    return {};
}

}  // namespace

// Qt Test runs each private slot on one StepsTest object, and runs a slot once for each row of the
// `_data` slot that bears its name. The tests call the steps directly on a WizardSettings or a
// QNSyncWinzardMod, then compare the settings, the returned values and the refusals. Tests that
// need a database get a new one from moduleFor, so no test depends on what another stored.
class StepsTest : public QObject {
    Q_OBJECT

private:
    // One folder serves all tests and rows and is removed with the object. Files made by one test
    // are still there for the next, so names must not clash.
    QTemporaryDir dir_;

    // Writes `sql` to a new database file and returns a module that points at it. `dbType` goes
    // into the settings as given and is not read from `sql`, so a caller passing a remote site's
    // SQL must pass Db::Remote too. Version 5 makes the steps keep paths as chosen, where version
    // 4 asks for short forms.
    QNSyncWinzardMod moduleFor(const QString& sql, qint16 dbType = Db::Master) {
        const QString path = dir_.filePath(QStringLiteral("site%1.qnd").arg(++databases_));
        // The fixture is a temporary that is destroyed at the end of this statement, before the
        // module is used.
        FixtureDb(path, sql);
        QNSyncWinzardMod module;
        module.settings.DatabasePath = path;
        module.settings.DbType = dbType;
        module.settings.AppVersion = 5;
        return module;
    }
    // Counts up for the life of the object and is never reset, so rows of the same test get
    // separate files: site1.qnd, site2.qnd and so on.
    int databases_ = 0;

private slots:
    // Page 5 is met only with e-mail. Each back list is the forward list reversed, so a change to
    // one route must be matched in the other.
    void pagesLeadByTransport_data() {
        QTest::addColumn<int>("syncVia");
        QTest::addColumn<QList<int>>("forward");
        QTest::addColumn<QList<int>>("back");
        QTest::newRow("network") << int(Via::Network) << QList<int>{1, 2, 3, 4, 6}
                                 << QList<int>{6, 4, 3, 2, 1};
        QTest::newRow("e-mail") << int(Via::EMail) << QList<int>{1, 2, 3, 4, 5, 6}
                                << QList<int>{6, 5, 4, 3, 2, 1};
    }
    // Both directions are walked with the same settings, since the transport alone decides the
    // route in these rows.
    void pagesLeadByTransport() {
        QFETCH(int, syncVia);
        QFETCH(QList<int>, forward);
        QFETCH(QList<int>, back);
        WizardSettings settings;
        settings.SyncVia = qint16(syncVia);
        QCOMPARE(walk(PageSequence::nextPage, 1, settings), forward);
        QCOMPARE(walk(PageSequence::previousPage, 6, settings), back);
    }

    // Page 1's Next tests the entries in order and stops at the first that is empty; only for
    // the answers run does it test that the user is one the page would have offered.
    void databaseSetupRefusesTheFirstEmptyEntry_data() {
        // `message` and `field` are what the pages refuse with, both empty when they refuse
        // nothing. An empty `answersMessage` means that the answers run refuses in the same way.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("answersMessage");  // where the answers run is told otherwise
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "You must specify a Vantrel Path"
                                   << "ExePath"
                                   << "";
        QTest::newRow("no database") << "QNSync.exe"
                                     << ""
                                     << "SYNC"
                                     << "You must specify a Quintra Database Path"
                                     << "DatabasePath"
                                     << "";
        QTest::newRow("no user") << "QNSync.exe"
                                 << "a.qnd"
                                 << ""
                                 << "You must specify a Sync User for this site"
                                 << "SyncUser"
                                 << "";
        // A blank is not an empty entry, so the pages take all three. The answers run lets the
        // blank engine and database pass here too, but finds no user named by a single blank in
        // the offered list.
        QTest::newRow("blanks count")
            << " "
            << " "
            << " "
            << ""
            << ""
            << "\" \" is not a user of site 7 in this database; its users "
               "are: SYNC, Tom Baker.";
        QTest::newRow("a user the list does not offer")
            << "QNSync.exe"
            << "a.qnd"
            << "SYNCHQ"
            << ""
            << ""
            << "\"SYNCHQ\" is not a user of site 7 in this database; its users are: SYNC, Tom "
               "Baker.";
    }
    // Runs the same entries through both drivers. The offered users are the last member of
    // Entries, and site 7 is set only because the answers run's message names the site.
    void databaseSetupRefusesTheFirstEmptyEntry() {
        QFETCH(QString, engine);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, answersMessage);
        WizardSettings settings;
        settings.SiteId = 7;
        const DatabaseSetup::Entries entries{engine, database, user, {"SYNC", "Tom Baker"}};
        const auto refusal =
            refusalOf([&] { DatabaseSetup::next(settings, entries, Driver::Pages); });
        // In the rows that the pages accept, refusalOf gives two empty texts, which match the
        // empty `message` and `field`.
        QCOMPARE(refusal.first, message);
        QCOMPARE(refusal.second, field);
        const auto answersRefusal =
            refusalOf([&] { DatabaseSetup::next(settings, entries, Driver::AnswersRun); });
        // A row with its own `answersMessage` is always a refusal of the user, so the expected
        // field is then SyncUser whatever `field` says.
        QCOMPARE(answersRefusal.first, answersMessage.isEmpty() ? message : answersMessage);
        QCOMPARE(answersRefusal.second, answersMessage.isEmpty() ? field : QString("SyncUser"));
    }

    // Under the pages' driver a missing engine is not refused. What is stored depends on the
    // version: the path as chosen for 5, its short form for 4.
    void databaseSetupTakesTheEngine() {
        WizardSettings settings;
        settings.AppVersion = 5;
        const QString missing = dir_.filePath(QStringLiteral("missing/QNSync.exe"));
        QCOMPARE(DatabaseSetup::takeEngine(settings, missing, Driver::Pages),
                 missing);  // as chosen
        QCOMPARE(settings.ExePath, missing);
        // A missing file has no short form, so version 4 returns an empty text and also stores it,
        // replacing the path kept by the call above.
        settings.AppVersion = 4;
        QCOMPARE(DatabaseSetup::takeEngine(settings, missing, Driver::Pages),
                 QString());  // no short form
        QCOMPARE(settings.ExePath, QString());
    }

    // The open dialog offers only existing files: the answers run takes no other, and no folder.
    void databaseSetupTakesOnlyExistingFilesFromTheAnswers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a file") << "QNSync.exe" << true;
        QTest::newRow("missing") << "missing.exe" << false;
        QTest::newRow("a folder") << "folder" << false;
    }
    // Tries the chosen name first as the engine and then, where it is not a file, as the database.
    // Both steps must refuse it and leave their path empty.
    void databaseSetupTakesOnlyExistingFilesFromTheAnswers() {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        // Opening for writing creates the empty file, and the temporary QFile closes it at once.
        // This and mkpath run again for every row, which does no harm when the file and folder
        // already exist.
        QFile(dir_.filePath("QNSync.exe")).open(QIODevice::WriteOnly);
        QDir(dir_.path()).mkpath("folder");
        const QString chosen = dir_.filePath(name);
        WizardSettings settings;
        settings.AppVersion = 5;
        const auto engine =
            refusalOf([&] { DatabaseSetup::takeEngine(settings, chosen, Driver::AnswersRun); });
        // An empty field means that nothing was refused, so this one comparison covers both the
        // taken and the refused rows.
        QCOMPARE(engine.second, taken ? QString() : QString("ExePath"));
        QCOMPARE(settings.ExePath, taken ? chosen : QString());
        if (taken) {
            return;  // reading it as a database is another test's
        }
        QNSyncWinzardMod module;
        DatabaseSetup::DatabaseRead read;
        const auto database = refusalOf(
            [&] { DatabaseSetup::takeDatabase(module, chosen, read, Driver::AnswersRun); });
        QCOMPARE(database, (QPair<QString, QString>{
                               "There is no file " + QDir::toNativeSeparators(chosen) + ".",
                               "DatabasePath"}));
        QVERIFY(module.settings.DatabasePath.isEmpty());
    }

    void databaseSetupReadsTheDatabase_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("dbType");
        QTest::addColumn<QStringList>("users");
        // Site 2 is the database's own site here, so its two users are offered and the head
        // office's SYNCHQ is not.
        QTest::newRow("remote") << remoteSite << int(Db::Remote)
                                << QStringList{"EASTSYNC", "EASTBOSS"};
        QTest::newRow("master") << MasterSite << int(Db::Master) << QStringList{"SYNCHQ"};
        // Only a capital R marks a remote site. User Z belongs to site 0 and must be left out,
        // because the package row names site 2.
        QTest::newRow("lower-case r is a master")
            << "INSERT INTO quintra (SyncType, SiteID) VALUES ('r', 2);"
               "INSERT INTO qn_users (Name, SiteID) VALUES ('B', 2), ('Z', 0);"
            << int(Db::Master) << QStringList{"B"};
        // Without a package row the site is 0, so Z is offered and B is not. The -1 stands for a
        // type that was not read.
        QTest::newRow("no package row: site 0, type kept")
            << "INSERT INTO qn_users (Name, SiteID) VALUES ('B', 2), ('Z', 0);" << -1
            << QStringList{"Z"};
    }
    // Checks both results of a read: what goes into the settings and what goes into DatabaseRead
    // for the page to show.
    void databaseSetupReadsTheDatabase() {
        QFETCH(QString, sql);
        QFETCH(int, dbType);
        QFETCH(QStringList, users);
        // The type starts as Remote so that the master rows prove it is replaced and the row
        // without a package proves it is kept.
        QNSyncWinzardMod module = moduleFor(sql, Db::Remote);
        const QString chosen = module.settings.DatabasePath;
        // moduleFor has already set the path; it is cleared so that the check below shows
        // takeDatabase storing it.
        module.settings.DatabasePath.clear();
        DatabaseSetup::DatabaseRead read;
        DatabaseSetup::takeDatabase(module, chosen, read, Driver::Pages);
        QCOMPARE(read.shownPath, chosen);
        QCOMPARE(module.settings.DatabasePath, chosen);
        QCOMPARE(read.dbType.value_or(-1), dbType);
        QCOMPARE(module.settings.DbType, dbType < 0 ? Db::Remote : qint16(dbType));
        QCOMPARE(read.users, users);
    }

    // A file that is no database stops the read; the path is taken, nothing else.
    void databaseSetupKeepsWhatWasTakenWhenTheReadFails() {
        // Version 4 would show a short form after a good read, and site 7 is a marker that a
        // partial read would overwrite. Both therefore reveal a step that changes things too
        // early.
        const QString chosen = dir_.filePath(QStringLiteral("notes.qnd"));
        writeNoDatabaseFile(chosen);
        QNSyncWinzardMod module;
        module.settings.AppVersion = 4;
        module.settings.SiteId = 7;
        DatabaseSetup::DatabaseRead read;
        try {
            DatabaseSetup::takeDatabase(module, chosen, read, Driver::Pages);
            // Reached only when nothing was thrown. Without it, a read that wrongly succeeded
            // would go on to the checks below.
            QFAIL("a file that is no database was read");
        } catch (const DatabaseError& failure) {
            QCOMPARE(failure.field(), QString("DatabasePath"));
        }
        QCOMPARE(read.shownPath, chosen);  // the short form comes only after a whole read
        QCOMPARE(module.settings.DatabasePath, chosen);
        QVERIFY(!read.dbType);
        QVERIFY(read.users.isEmpty());
        QCOMPARE(module.settings.SiteId, 7);
    }

    // The first arrival fills both empty entries with 1 and Hours. The second finds 15 and Minutes
    // and must leave them, or coming back to the page would undo the user's choice.
    void intervalSetupGivesDefaultsOnlyWhileEmpty() {
        WizardSettings settings;
        IntervalSetup::arrive(settings);
        QCOMPARE(settings.IntervalValue, QString("1"));
        QCOMPARE(settings.IntervalUnit, QString("Hours"));
        settings.IntervalValue = "15";
        settings.IntervalUnit = "Minutes";
        IntervalSetup::arrive(settings);
        QCOMPARE(settings.IntervalValue, QString("15"));
        QCOMPARE(settings.IntervalUnit, QString("Minutes"));
    }

    void intervalSetupStoresTheSwitches_data() {
        // The four expected switches are compared as one list, in the order given at `switches`. A
        // switch that is not wanted is an empty text, not a missing item.
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QStringList>("switches");  // interval, days, exit, wait
        QTest::newRow("defaults") << "1"
                                  << "Hours" << QList<int>{} << false << false
                                  << QStringList{"1h", "", "", ""};
        QTest::newRow("15 minutes")
            << "15"
            << "Minutes" << QList<int>{} << false << false << QStringList{"15m", "", "", ""};
        // The interval is not checked to be a number: "abc" with Days becomes "abcd", the text
        // followed by the unit's letter. Days count from Monday as 1, so 1, 3 and 5 give
        // Mon,Wed,Fri.
        QTest::newRow("text interval, days")
            << "abc"
            << "Days" << QList<int>{1, 3, 5} << true << true
            << QStringList{"abcd", "/days=Mon,Wed,Fri", "/exit", "/wait"};
    }
    // Besides the switches, the interval and unit must be stored as typed, since they are what
    // arrive looks at when it decides whether to give defaults.
    void intervalSetupStoresTheSwitches() {
        QFETCH(QString, interval);
        QFETCH(QString, unit);
        QFETCH(QList<int>, days);
        QFETCH(bool, close);
        QFETCH(bool, wait);
        QFETCH(QStringList, switches);
        WizardSettings settings;
        IntervalSetup::store(settings, {interval, unit, days, close, wait});
        QCOMPARE((QStringList{settings.IntervalSwitch, settings.DaysSwitch, settings.ExitSwitch,
                              settings.WaitSwitch}),
                 switches);
        QCOMPARE(settings.IntervalValue, interval);
        QCOMPARE(settings.IntervalUnit, unit);
    }

    // Refused input changes nothing but the interval stored before the unit was found wanting.
    void intervalSetupRefuses_data() {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("storedInterval");
        // With both entries empty the interval is refused first, before anything is stored, so the
        // earlier 7 remains.
        QTest::newRow("both empty: one refusal") << ""
                                                 << ""
                                                 << "Sync Interval is required"
                                                 << "IntervalValue"
                                                 << "7";
        // The message is the same as for a missing interval; only the field tells the two apart.
        // The 2 is already stored when the unit is refused.
        QTest::newRow("no unit") << "2"
                                 << ""
                                 << "Sync Interval is required"
                                 << "IntervalUnit"
                                 << "2";
        // Units are matched with their case, so "hours" is not Hours.
        QTest::newRow("unknown unit") << "2"
                                      << "hours"
                                      << "Sync Interval unit must be Minutes, Hours or Days"
                                      << "IntervalUnit"
                                      << "2";
    }
    void intervalSetupRefuses() {
        QFETCH(QString, interval);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, storedInterval);
        WizardSettings settings;
        // Values from an earlier visit. They show which part of a refused store went through:
        // IntervalValue may move from 7 to 2, but IntervalSwitch must stay 7h in every row.
        settings.IntervalValue = "7";
        settings.IntervalSwitch = "7h";
        const auto refusal = refusalOf([&] {
            IntervalSetup::store(settings, {interval, unit, {}, false, false});
        });
        QCOMPARE(refusal.first, message);
        QCOMPARE(refusal.second, field);
        QCOMPARE(settings.IntervalValue, storedInterval);
        QCOMPARE(settings.IntervalSwitch, QString("7h"));
    }

    // `option` is a position in the list of minutes, not a minute: position 2 gives 30 and
    // position 0 gives 0.
    void timeSetupStoresHoursAndMinutes_data() {
        QTest::addColumn<QList<int>>("hours");
        QTest::addColumn<int>("option");  // -1: none selected
        QTest::addColumn<QString>("hoursSwitch");
        QTest::addColumn<QString>("minutesSwitch");
        QTest::newRow("first visit") << QList<int>{} << 0 << ""
                                     << "/minutes=0";
        QTest::newRow("8, 12, 17 at :30") << QList<int>{8, 12, 17} << 2 << "/hours=8,12,17"
                                          << "/minutes=30";
        // Hour 0 is a real choice and gives "/hours=0", unlike an empty list, which gives no
        // switch at all. With no minute selected the result is still "/minutes=0".
        QTest::newRow("none selected") << QList<int>{0} << -1 << "/hours=0"
                                       << "/minutes=0";
    }
    // Also follows selectsFirstMinute across the store: true for fresh settings and false
    // afterwards, even in the row where no option was selected.
    void timeSetupStoresHoursAndMinutes() {
        QFETCH(QList<int>, hours);
        QFETCH(int, option);
        QFETCH(QString, hoursSwitch);
        QFETCH(QString, minutesSwitch);
        WizardSettings settings;
        QVERIFY(TimeSetup::selectsFirstMinute(settings));
        // Turns the -1 of the data rows into an empty optional, which is how the step is told that
        // nothing is selected.
        TimeSetup::store(settings, {hours, option < 0 ? std::nullopt : std::optional<int>(option)});
        QCOMPARE(settings.HoursSwitch, hoursSwitch);
        QCOMPARE(settings.MinutesSwitch, minutesSwitch);
        QVERIFY(!TimeSetup::selectsFirstMinute(settings));
    }

    // Goes through arrivals and folder changes on the same settings, so the order of the calls
    // matters: each check relies on the SyncPath left by the one before.
    void networkSetupBuildsTheLineAndKeepsAChosenFolder() {
        WizardSettings settings;
        settings.DatabasePath = "C:\\DATA\\SITE1.QND";
        settings.SyncUser = "SALES1";
        settings.IntervalSwitch = "1h";
        settings.AppVersion = 5;
        const QString shown = dir_.path();
        // Switches that were never set leave no gap in the line, but the minutes appear as
        // "/minutes=0" even though MinutesSwitch is empty.
        QCOMPARE(NetworkSetup::arrive(settings, shown),
                 QString("/db=C:\\DATA\\SITE1.QND /user=SALES1 /interval=1h /minutes=0"));
        // A second arrival builds the same line again rather than adding to the one already
        // stored.
        QCOMPARE(settings.CommandArgs, NetworkSetup::arrive(settings, shown));
        QCOMPARE(settings.SyncPath, QDir::toNativeSeparators(shown));
        NetworkSetup::arrive(settings, QStringLiteral("/elsewhere"));
        QCOMPARE(settings.SyncPath, QDir::toNativeSeparators(shown));  // kept while set
        NetworkSetup::folderChanged(settings, QStringLiteral("/elsewhere"), Driver::Pages);
        QCOMPARE(settings.SyncPath, QDir::toNativeSeparators("/elsewhere"));  // a change always
        // From here the short form is wanted. The missing folder has none, so the change empties
        // SyncPath instead of keeping the earlier folder.
        settings.AppVersion = 4;
        NetworkSetup::folderChanged(settings, dir_.filePath("missing"), Driver::Pages);
        QCOMPARE(settings.SyncPath, QString());  // no short form of a missing folder
    }

    // The folder list opens only folders it can read; the answers run is refused any other.
    void networkSetupTakesOnlyReadableFoldersFromTheAnswers() {
        // The refused folder must leave SyncPath empty. The same settings then take a folder that
        // exists, stored with native separators.
        WizardSettings settings;
        settings.AppVersion = 5;
        const QString missing = dir_.filePath("missing");
        QCOMPARE(
            refusalOf([&] { NetworkSetup::folderChanged(settings, missing, Driver::AnswersRun); }),
            (QPair<QString, QString>{"The folder " + QDir::toNativeSeparators(missing) +
                                         " does not exist or cannot be read.",
                                     "SyncPath"}));
        QVERIFY(settings.SyncPath.isEmpty());
        NetworkSetup::folderChanged(settings, dir_.path(), Driver::AnswersRun);
        QCOMPARE(settings.SyncPath, QDir::toNativeSeparators(dir_.path()));
    }

    void emailSetupLoadsThePartnerSites_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("dbType");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("shortNames");
        // A remote site has one partner, the head office, and its own row for East must not be
        // listed. A master lists the other sites and leaves out its own.
        QTest::newRow("remote: the corporate site")
            << remoteSite << int(Db::Remote) << "Email for Corporate Site"
            << QStringList{"Head Office"} << QStringList{"HQ"};
        QTest::newRow("master: every remote site")
            << MasterSite << int(Db::Master) << "Email for Remote Sites receiving Sync Files"
            << QStringList{"East", "West"} << QStringList{"EA", "WE"};
    }
    // Follows the list through its life: a fresh LoadedFor asks for a load, loadSites fills the
    // list and the settings, and after keepSiteList the same settings ask for no further load.
    void emailSetupLoadsThePartnerSites() {
        QFETCH(QString, sql);
        QFETCH(int, dbType);
        QFETCH(QString, caption);
        QFETCH(QStringList, names);
        QFETCH(QStringList, shortNames);
        QNSyncWinzardMod module = moduleFor(sql, qint16(dbType));
        EMailSetup::LoadedFor loaded;
        QVERIFY(EMailSetup::reloadsSites(module.settings, loaded));
        EMailSetup::SiteList list;
        EMailSetup::loadSites(module, loaded, list);
        QCOMPARE(list.caption, caption);
        QCOMPARE(EMailSetup::loadedNames(module.settings, list), names);
        QCOMPARE(module.settings.SiteCount, names.size());
        QCOMPARE(module.settings.SiteListCount, names.size());
        // Only the first `names.size()` entries are compared, so the test does not depend on what
        // the list holds after them.
        QCOMPARE(module.settings.SiteShortNames.mid(0, names.size()), shortNames);
        EMailSetup::keepSiteList(module.settings);
        QVERIFY(!EMailSetup::reloadsSites(module.settings, loaded));
        // For a whole number, 1 - n is never n, so this always gives a type other than the one
        // loaded.
        module.settings.DbType = qint16(1 - dbType);  // another type: another list
        QVERIFY(EMailSetup::reloadsSites(module.settings, loaded));
    }

    // Rows and site numbers are different things here: usersOfSite and siteListEntry take a row
    // counted from 0, while assign takes a site number and returns the row. East is site 2 in row
    // 0, and West is site 3 in row 1.
    void emailSetupAssignsUsersAndAddresses() {
        QNSyncWinzardMod module = moduleFor(MasterSite);
        EMailSetup::LoadedFor loaded;
        EMailSetup::SiteList list;
        EMailSetup::loadSites(module, loaded, list);
        QCOMPARE(EMailSetup::usersOfSite(module, 0), (QStringList{"EASTSYNC", "EASTBOSS"}));
        QCOMPARE(EMailSetup::addressOf(module, "EASTSYNC"), std::optional<QString>("east@example"));
        QCOMPARE(EMailSetup::addressOf(module, "EASTBOSS"), std::nullopt);  // no value
        QCOMPARE(EMailSetup::addressOf(module, "NOBODY"), std::nullopt);

        WizardSettings& settings = module.settings;
        // With both entries empty the address is refused before the user. The field carries the
        // site number after the dot, so the refusal points at one site's entry.
        QCOMPARE(refusalOf([&] {
                     EMailSetup::assign(settings, {2, "", ""});
                 }),
                 (QPair<QString, QString>{"You must specify an email address", "Address.2"}));
        QCOMPARE(refusalOf([&] {
                     EMailSetup::assign(settings, {2, "", "a@x"});
                 }),
                 (QPair<QString, QString>{"You must specify a sync user", "User.2"}));
        // Site 1 exists in the database, but it is the master's own site and so no partner to send
        // to.
        QCOMPARE(refusalOf([&] {
                     EMailSetup::assign(settings, {1, "SYNCHQ", "a@x"});
                 }),
                 (QPair<QString, QString>{"Site 1 is not among the partner sites in this database.",
                                          "User.1"}));
        // TYPED is not a user in the database; a typed name is accepted as it stands. Site 3 is
        // the second partner, hence row 1.
        QCOMPARE(EMailSetup::assign(settings, {3, "TYPED", "west@example"}), 1);
        // East shows its bare name, which proves that the refused assignments above left nothing
        // behind.
        QCOMPARE(EMailSetup::siteListEntry(settings, 0), QString("East"));
        QCOMPARE(EMailSetup::siteListEntry(settings, 1), QString("West (TYPED - west@example)"));
        QCOMPARE(EMailSetup::assignedRows(settings), QList<int>{1});

        EMailSetup::storeErrorsTo(settings, "");
        QCOMPARE(settings.ErrorsTo, QString("(none)"));
        EMailSetup::storeErrorsTo(settings, "ops@example");
        QCOMPARE(settings.ErrorsTo, QString("ops@example"));
    }

    void completionPrefillsFromThePartners_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("dbType");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // The day 36954 is 03/04/2001. The fraction 0.43819 of a day is about 37859.6 seconds,
        // just short of the 37860 of 10:31:00, so dropping the fraction of a second instead of
        // rounding would show 10:30am.
        QTest::newRow("remote: the corporate site") << remoteSite << int(Db::Remote) << "03/04/2001"
                                                    << "10:31am";
        // West has no value and must not get in the way of East's, which is the newest among the
        // partners.
        QTest::newRow("master: the newest remote site")
            << MasterSite << int(Db::Master) << "03/04/2001"
            << "10:31am";
        // With no partner the moment is 0, shown as the first day of the count at midnight. That
        // differs from the next row, where a partner exists but has no value and both texts stay
        // empty.
        QTest::newRow("no partner") << "" << int(Db::Master) << "12/30/1899"
                                    << "12:00am";
        QTest::newRow("no value") << "INSERT INTO qn_site (SiteID, StartingID) VALUES (1, 1);"
                                  << int(Db::Remote) << ""
                                  << "";
    }
    // Prefill opens the database itself and must let go of it before returning, which the last
    // check confirms.
    void completionPrefillsFromThePartners() {
        QFETCH(QString, sql);
        QFETCH(int, dbType);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QNSyncWinzardMod module = moduleFor(sql, qint16(dbType));
        const SyncMoment moment = Completion::prefill(module);
        QCOMPARE(moment.dateText, date);
        QCOMPARE(moment.timeText, time);
        QVERIFY(!module.settings.CurrentDb);  // the file is free again
    }

    // The reset fields read as one moment, or as no reset while either is empty; a field that
    // does not read is refused by its part, the date first. The database is not even opened.
    void completionReadsTheResetAsOneMoment_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("part");   // empty: not refused
        QTest::addColumn<double>("moment");  // 0: no reset
        // 10:30 PM is 22.5 hours, and 22.5 / 24 = 0.9375, added to day 36954.
        QTest::newRow("a moment") << "03/04/2001"
                                  << "10:30 PM"
                                  << "" << 36954.9375;
        QTest::newRow("empty time") << "3/4/2001"
                                    << ""
                                    << "" << 0.0;
        QTest::newRow("empty date") << ""
                                    << "10:30am"
                                    << "" << 0.0;
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "" << 0.0;
        QTest::newRow("date") << "3/4"
                              << "10:31am"
                              << "date" << 0.0;
        QTest::newRow("time") << "03/04/2001"
                              << "25:00"
                              << "time" << 0.0;
        // Each text is read before an empty neighbour can turn the pair into "no reset", so a bad
        // time is refused even when there is no date.
        QTest::newRow("an unreadable time beside an empty date") << ""
                                                                 << "half past ten"
                                                                 << "time" << 0.0;
        QTest::newRow("both: the date first") << "x"
                                              << "y"
                                              << "date" << 0.0;
    }
    // A row either returns a value or throws, and each branch checks that the row expected it: a
    // value needs an empty `part`, a refusal needs the matching one.
    void completionReadsTheResetAsOneMoment() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, part);
        QFETCH(double, moment);
        try {
            const std::optional<double> reset = Completion::checkReset(date, time);
            QVERIFY(part.isEmpty());
            // An empty optional and the 0 in the row both mean no reset, so value_or(0) lets one
            // column serve both cases.
            QCOMPARE(reset.value_or(0), moment);
        } catch (const Refusal& refusal) {
            QCOMPARE(refusal.part(), part);
            QCOMPARE(refusal.field(), QString("Reset"));
            // The message must quote the text that could not be read, so that the user can see
            // which entry is meant.
            QVERIFY(refusal.text().contains(part == "date" ? date : time));
        }
    }

    // Unreadable reset texts are refused before anything is written, the preferences included.
    void completionRefusesUnreadableResetTexts_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("part");
        QTest::newRow("date") << "3/4"
                              << "10:31am"
                              << "date";
        QTest::newRow("time") << "03/04/2001"
                              << "25:00"
                              << "time";
        QTest::newRow("both: the date first") << "x"
                                              << "y"
                                              << "date";
    }
    // Runs the whole finish on a real database, so that only the reset texts can be the cause of
    // the refusal. Work records how far finish got, which lets the test see that it stopped before
    // the preferences.
    void completionRefusesUnreadableResetTexts() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, part);
        QNSyncWinzardMod module = moduleFor(remoteSite, Db::Remote);
        module.settings.SyncUser = "EASTSYNC";
        Completion::Work work;
        try {
            Completion::finish(module, work, {{}, date, time, Completion::DefaultShortcutName});
            QFAIL("an unreadable reset was taken");
        } catch (const Refusal& refusal) {
            QCOMPARE(refusal.field(), QString("Reset"));
            QCOMPARE(refusal.part(), part);
            QVERIFY(refusal.text().contains(part == "date" ? date : time));
        }
        QVERIFY(!work.preferencesWritten);
        QVERIFY(!module.settings.CurrentDb);  // the database was not even opened
    }
};

// Runs the tests under a QCoreApplication, so they need no display; a step that created a widget
// could not run here.
QTEST_GUILESS_MAIN(StepsTest)
#include "test_steps.moc"
