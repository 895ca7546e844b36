// The sales database layer: the named queries, the row walk, edits of exactly one row, and
// opening files that are missing, odd-named, replaced or not databases at all.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "core/QNSyncWinzardMod.h"

// Declared before the data tables use it, as an optimising build requires.
Q_DECLARE_METATYPE(SalesQuery)

namespace {

const char* const Sites = R"SQL(
INSERT INTO qn_site (SiteID, Name, ShortName, StartingID, LastSync) VALUES
    (1, 'Head Office', 'HQ', 1, 100.5),
    (7, 'Quay', 'Quay', 7000001, 300.25),
    (3, 'Dock', 'Dock', 3000001, NULL),
    (5, 'Mill', 'Mill', 5000001, 400.75);
)SQL";

const char* const Users = R"SQL(
INSERT INTO qn_users (Name, SiteID, EmailAddress, Preferences) VALUES
    ('Maria O''Neill', 1, 'maria@example', 'a'),
    ('zero', 0, NULL, NULL),
    ('also zero', 0, '', ''),
    ('minus', -5, '', ''),
    ('100%_sure', 1, '', ''),
    ('x'' OR ''1''=''1', 1, '', ''),
    ('twin', 1, 'first', 'one'),
    ('twin', 1, 'second', 'one');
)SQL";

QStringList column(Recordset& rs, const QString& field) {
    QStringList values;
    for (; !rs.Eof(); rs.MoveNext()) {
        values << rs.Fields(field).toString();
    }
    return values;
}

}  // namespace

class DatabaseTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    std::shared_ptr<Recordset> open(const QString& file, const SalesQuery& query) {
        return SalesDatabase::OpenDatabase(file)->OpenRecordset(query);
    }

private slots:
    void queryTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("package") << PackageInfoQuery().text << "Select * From quintra";
        QTest::newRow("users of site 42")
            << UsersOfSiteQuery(42).text << "Select * From qn_users Where SiteID = 42";
        QTest::newRow("users of a negative site")
            << UsersOfSiteQuery(-7).text << "Select * From qn_users Where SiteID = -7";
        QTest::newRow("corporate")
            << CorporateSiteQuery().text << "Select * From qn_site Where StartingID = 1";
        QTest::newRow("remote") << RemoteSitesQuery().text
                                << "Select * From qn_site Where StartingID <> 1";
        QTest::newRow("remote by last sync")
            << RemoteSitesByLastSyncQuery().text
            << "Select * From qn_site Where StartingID <> 1 ORDER BY LastSync Desc;";
    }
    void queryTexts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void siteQueriesSelectAndOrderPartnerRows() {
        const FixtureDb db(path("sites.qnd"), Sites);
        QCOMPARE(column(*open(db.Path(), CorporateSiteQuery()), "Name"),
                 QStringList{"Head Office"});
        QCOMPARE(column(*open(db.Path(), RemoteSitesQuery()), "Name"),
                 (QStringList{"Dock", "Mill", "Quay"}));  // the engine's order: by key
        // Newest first; a site that never synchronised comes last.
        QCOMPARE(column(*open(db.Path(), RemoteSitesByLastSyncQuery()), "Name"),
                 (QStringList{"Mill", "Quay", "Dock"}));
    }

    void userQueriesMatchNamesAndSitesLiterally_data() {
        QTest::addColumn<SalesQuery>("query");
        QTest::addColumn<QStringList>("emails");
        QTest::newRow("apostrophe")
            << UserByNameQuery("Maria O'Neill") << QStringList{"maria@example"};
        QTest::newRow("wildcards are plain characters")
            << UserByNameQuery("100%_sure") << QStringList{""};
        QTest::newRow("no wildcard match") << UserByNameQuery("100%") << QStringList{};
        QTest::newRow("quoted SQL is a name") << UserByNameQuery("x' OR '1'='1") << QStringList{""};
        QTest::newRow("name of another row is not found by prefix")
            << UserByNameQuery("Maria") << QStringList{};
        QTest::newRow("both rows of a shared name")
            << UserByNameQuery("twin") << QStringList{"first", "second"};
        QTest::newRow("site 0") << UsersOfSiteQuery(0) << QStringList{"", ""};
        QTest::newRow("negative site") << UsersOfSiteQuery(-5) << QStringList{""};
    }
    void userQueriesMatchNamesAndSitesLiterally() {
        QFETCH(SalesQuery, query);
        QFETCH(QStringList, emails);
        const FixtureDb db(path("users.qnd"), Users);
        QCOMPARE(column(*open(db.Path(), query), "EmailAddress"), emails);
    }

    void emptyTableYieldsNoRow() {
        const FixtureDb db(path("empty.qnd"));
        auto rs = open(db.Path(), PackageInfoQuery());
        QCOMPARE(rs->RecordCount(), 0);
        QVERIFY(rs->Eof());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->Fields("SiteID"));
    }

    void fieldReadsRefuseWhatTheCallerCannotUse() {
        const FixtureDb db(
            path("fields.qnd"),
            QString(Users) + "INSERT INTO quintra (SyncType, SiteID) VALUES ('R', 'abc');");
        auto users = open(db.Path(), UserByNameQuery("zero"));
        QVERIFY(users->Fields("Preferences").isNull());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, users->Text("Preferences"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, users->Fields("NoSuchField"));
        QCOMPARE(users->Text("name"), QString("zero"));  // field names ignore case
        auto package = open(db.Path(), PackageInfoQuery());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, package->Long("SiteID"));
    }

    void editChangesExactlyTheCurrentRow() {
        const FixtureDb db(path("twins.qnd"), Users);
        auto rs = open(db.Path(), UserByNameQuery("twin"));
        rs->MoveNext();  // the second of two rows with equal values
        rs->Edit();
        rs->Collect("Preferences", "two");
        rs->Collect("Time_Stamp", 36954.43819);
        rs->Update();
        QCOMPARE(db.Rows("SELECT EmailAddress, Preferences, ifnull(Time_Stamp, -1) FROM qn_users "
                         "WHERE Name = "
                         "'twin' ORDER BY UserID"),
                 (QList<QVariantList>{{"first", "one", -1}, {"second", "two", 36954.43819}}));
        QCOMPARE(rs->Text("Preferences"), QString("two"));
    }

    void updateWithoutEditIsRefused() {
        const FixtureDb db(path("noedit.qnd"), Users);
        auto rs = open(db.Path(), UserByNameQuery("twin"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->Collect("Preferences", "x"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->Update());
    }

    void rolledBackChangesLeaveNoTrace() {
        const FixtureDb db(path("rollback.qnd"), Sites);
        auto database = SalesDatabase::OpenDatabase(db.Path());
        auto rs = database->OpenRecordset(RemoteSitesQuery());
        database->BeginTrans();
        rs->Edit();
        rs->Collect("LastSync", 1.0);
        rs->Update();
        database->Rollback();
        QCOMPARE(db.Scalar("SELECT count(*) FROM qn_site WHERE LastSync = 1.0").toInt(), 0);
    }

    void missingFileIsNeitherOpenedNorCreated_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "missing.qnd";
        QTest::newRow("in a missing folder") << "nowhere/missing.qnd";
        QTest::newRow("empty path") << "";
    }
    void missingFileIsNeitherOpenedNorCreated() {
        QFETCH(QString, name);
        const QString file = name.isEmpty() ? QString() : path(name);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, SalesDatabase::OpenDatabase(file));
        QVERIFY(file.isEmpty() || !QFile::exists(file));
    }

    void oddFileNamesOpenTheNamedFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << "site data/East Branch.qnd";
        QTest::newRow("hash and percent") << "site#1 100%20.qnd";
        QTest::newRow("question mark") << "what?mode=ro.qnd";
        QTest::newRow("non-ASCII") << "Zweigstelle Köln ß.qnd";
    }
    void oddFileNamesOpenTheNamedFile() {
        QFETCH(QString, name);
        QDir(dir_.path()).mkpath(QFileInfo(path(name)).path());
        const FixtureDb db(path(name), Sites);
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        QCOMPARE(column(*open(db.Path(), CorporateSiteQuery()), "Name"),
                 QStringList{"Head Office"});
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);  // no stray file made
    }

    void fileThatIsNotADatabaseFailsWithTheEngineText() {
        QFile file(path("notes.qnd"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        try {
            SalesDatabase::OpenDatabase(file.fileName());
            QFAIL("a text file opened as a database");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("not a database"), qPrintable(error.text()));
        }
    }

    void everyStepSeesTheFileAfresh() {
        QNSyncWinzardMod module;
        const FixtureDb first(path("site.qnd"), Sites);
        module.Settings.DatabasePath = first.Path();
        QCOMPARE(module.OpenQuery(CorporateSiteQuery()).Text("Name"), QString("Head Office"));
        FixtureDb replacement(
            path("site.qnd"),
            "INSERT INTO qn_site (SiteID, Name, StartingID) VALUES (1, 'New HQ', 1);");
        QCOMPARE(module.OpenQuery(CorporateSiteQuery()).Text("Name"), QString("New HQ"));
    }

    void releasingTheHandlesClosesTheFile() {
        QNSyncWinzardMod module;
        const FixtureDb db(path("release.qnd"), Sites);
        module.Settings.DatabasePath = db.Path();
        module.OpenQuery(RemoteSitesQuery());
        module.OpenQuery(CorporateSiteQuery());
        QCOMPARE(QSqlDatabase::connectionNames().size(), 1);  // the earlier step's handles went
        module.ReleaseHandles();
        QVERIFY(!module.Settings.CurrentDb && !module.Settings.CurrentRs);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "test_database.moc"
