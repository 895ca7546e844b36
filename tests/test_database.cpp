// The sales database layer, over Qt's SQLite driver and over ODBC: the named queries, the row walk,
// edits of exactly one row, and opening files that are missing, odd-named, replaced, held by a
// driver that is not there, or not databases at all.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "core/DatabaseBackend.h"
#include "core/QNSyncWinzardMod.h"

// Declared before the data tables use it, as an optimising build requires.
Q_DECLARE_METATYPE(SalesQuery)

namespace {

const QString Sites = sitesSql({
    {1, "Head Office", "HQ", 1, 100.5},
    {7, "Quay", "Quay", 7000001, 300.25},
    {3, "Dock", "Dock", 3000001, {}},
    {5, "Mill", "Mill", 5000001, 400.75},
});

const QString Users = usersSql({
    {"Maria O'Neill", 1, "maria@example", "a"},
    {"zero", 0, {}, {}},
    {"also zero", 0, "", ""},
    {"minus", -5, "", ""},
    {"100%_sure", 1, "", ""},
    {"x' OR '1'='1", 1, "", ""},
    {"twin", 1, "first", "one"},
    {"twin", 1, "second", "one"},
});

// The corporate site (SiteID 1) and `remote` remote sites, SiteID 2 upwards, the higher the
// newer their LastSync.
QString manySites(int remote) {
    return sitesSql({HeadOffice}) + manySitesSql(2, remote + 1, QStringLiteral("40000.5 + i"));
}

// The start of a Jet database file: enough for its kind to be known by.
void writeJetFile(const QString& path, const QByteArray& engine = "Standard Jet DB") {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\x01\x00\x00", 4) + engine + QByteArray(2048 - 4 - 15, '\0'));
}

void dropEveryTable(const FixtureDb& db) {
    for (const QVariantList& table :
         db.rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        db.exec("DROP TABLE " + table.value(0).toString());
    }
}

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

    static OpenOptions options() {
        QFETCH_GLOBAL(SqliteDriver, driver);
        OpenOptions options;
        options.sqliteDriver = driver;
        return options;
    }
    static std::shared_ptr<SalesDatabase> openDatabase(const QString& file) {
        return SalesDatabase::OpenDatabase(file, options());
    }
    static std::shared_ptr<Recordset> open(const QString& file, const SalesQuery& query) {
        return openDatabase(file)->OpenRecordset(query);
    }
    static QNSyncWinzardMod module(const QString& file) {
        QNSyncWinzardMod module;
        module.databaseOptions = options();
        module.Settings.DatabasePath = file;
        return module;
    }

private slots:
    void initTestCase_data() { addSqliteDriverRows(); }

    // Each named query run on the fixture schema: the rows it returns, in its order, each with
    // every column of its table.
    void queriesReturnTheirRows_data() {
        QTest::addColumn<SalesQuery>("query");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("package") << PackageInfoQuery() << "SyncType" << QStringList{"R", "M"};
        QTest::newRow("users of site 42")
            << UsersOfSiteQuery(42) << "Name" << QStringList{"answer", "answer too"};
        QTest::newRow("users of a negative site")
            << UsersOfSiteQuery(-7) << "Name" << QStringList{"below"};
        QTest::newRow("user by name")
            << UserByNameQuery("twin") << "EmailAddress" << QStringList{"first", "second"};
        QTest::newRow("corporate") << CorporateSiteQuery() << "Name" << QStringList{"Head Office"};
        QTest::newRow("remote, by key")
            << RemoteSitesQuery() << "Name" << QStringList{"Dock", "Mill", "Quay"};
        QTest::newRow("remote by last sync, newest first, never synchronised last")
            << RemoteSitesByLastSyncQuery() << "Name" << QStringList{"Mill", "Quay", "Dock"};
        // Read only, without the key that finds a row again: the same rows and fields.
        QTest::newRow("package, only read")
            << neverEdited(PackageInfoQuery()) << "SyncType" << QStringList{"R", "M"};
        QTest::newRow("remote by last sync, only read")
            << neverEdited(RemoteSitesByLastSyncQuery()) << "Name"
            << QStringList{"Mill", "Quay", "Dock"};
    }
    void queriesReturnTheirRows() {
        QFETCH(SalesQuery, query);
        QFETCH(QString, field);
        QFETCH(QStringList, values);
        const FixtureDb db(path("queries.qnd"), packageSql("R", 4) + packageSql("M", 1) + Sites +
                                                    Users +
                                                    usersSql({{"answer", 42},
                                                              {"not the answer", 420},
                                                              {"answer too", 42},
                                                              {"below", -7},
                                                              {"above", 7}}));
        const std::shared_ptr<Recordset> rows = open(db.path(), query);
        for (const QVariantList& tableColumn :
             db.rows("SELECT name FROM pragma_table_info(?)", {query.table})) {
            QVERIFY2(!rows->Eof(), "no row");
            rows->Fields(tableColumn.value(0).toString());  // throws on a column not read
        }
        QCOMPARE(column(*rows, field), values);
        // Its condition, counted apart, selects the same rows.
        QCOMPARE(open(db.path(), rowCountOf(query))->Fields("RowCount").toLongLong(),
                 qlonglong(values.size()));
    }

    void siteQueriesSelectAndOrderPartnerRows() {
        const FixtureDb db(path("sites.qnd"), Sites);
        QCOMPARE(column(*open(db.path(), CorporateSiteQuery()), "Name"),
                 QStringList{"Head Office"});
        QCOMPARE(column(*open(db.path(), RemoteSitesQuery()), "Name"),
                 (QStringList{"Dock", "Mill", "Quay"}));  // the database's order: by key
        // Newest first; a site that never synchronised comes last.
        QCOMPARE(column(*open(db.path(), RemoteSitesByLastSyncQuery()), "Name"),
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
        QCOMPARE(column(*open(db.path(), query), "EmailAddress"), emails);
    }

    void emptyTableYieldsNoRow() {
        const FixtureDb db(path("empty.qnd"));
        auto rs = open(db.path(), PackageInfoQuery());
        QCOMPARE(rs->RecordCount(), 0);
        QVERIFY(rs->Eof());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->Fields("SiteID"));
    }

    void fieldReadsRefuseWhatTheCallerCannotUse() {
        const FixtureDb db(
            path("fields.qnd"),
            QString(Users) + "INSERT INTO quintra (SyncType, SiteID) VALUES ('R', 'abc');");
        auto users = open(db.path(), UserByNameQuery("zero"));
        QVERIFY(users->Fields("Preferences").isNull());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, users->text("Preferences"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, users->Fields("NoSuchField"));
        QCOMPARE(users->text("name"), QString("zero"));  // field names ignore case
        auto package = open(db.path(), PackageInfoQuery());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, package->int32("SiteID"));
    }

    void wholeNumbersKeepAllTheirDigits_data() {
        QTest::addColumn<qint64>("siteId");
        QTest::addColumn<bool>("fits");
        QTest::newRow("largest 32-bit") << qint64(2147483647) << true;
        QTest::newRow("smallest 32-bit") << qint64(-2147483648LL) << true;
        QTest::newRow("one past 32 bits") << qint64(2147483648LL) << false;
        QTest::newRow("2^32 + 7, which a cut to 32 bits makes 7") << qint64(4294967303LL) << false;
        QTest::newRow("below 32 bits") << qint64(-2147483649LL) << false;
    }
    void wholeNumbersKeepAllTheirDigits() {
        QFETCH(qint64, siteId);
        QFETCH(bool, fits);
        const FixtureDb db(path("wide.qnd"));
        db.exec("INSERT INTO quintra (SyncType, SiteID) VALUES ('R', ?)", {siteId});
        db.exec("INSERT INTO qn_site (SiteID, Name, ShortName, StartingID) VALUES (?, 'W', 'W', 1)",
                {siteId});
        for (const SalesQuery& query : {PackageInfoQuery(), CorporateSiteQuery()}) {
            auto rs = open(db.path(), query);
            QCOMPARE(rs->Fields("SiteID").toLongLong(), siteId);
            if (fits) {
                QCOMPARE(rs->int32("SiteID"), qint32(siteId));
            } else {
                QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->int32("SiteID"));
            }
        }
    }

    // Rows with equal values are told apart by the table's key, or by the row id where the table
    // has none (the package table).
    void editChangesExactlyTheCurrentRow_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<SalesQuery>("query");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("check");
        QTest::newRow("by key") << QString(Users) << UserByNameQuery("twin") << "Preferences"
                                << "SELECT Preferences FROM qn_users WHERE Name = 'twin' "
                                   "ORDER BY UserID";
        QTest::newRow("by row id")
            << "INSERT INTO quintra (SyncType, SiteID) VALUES ('R', 4), ('R', 4), ('R', 4);"
            << PackageInfoQuery() << "SyncType"
            << "SELECT SyncType FROM quintra ORDER BY _rowid_";
        QTest::newRow("by key, some fields read")
            << QString(Users) << readingOnly(UserByNameQuery("twin"), {"Preferences"})
            << "Preferences"
            << "SELECT Preferences FROM qn_users WHERE Name = 'twin' ORDER BY UserID";
        QTest::newRow("by row id, some fields read")
            << "INSERT INTO quintra (SyncType, SiteID) VALUES ('R', 4), ('R', 4), ('R', 4);"
            << readingOnly(PackageInfoQuery(), {"SyncType"}) << "SyncType"
            << "SELECT SyncType FROM quintra ORDER BY _rowid_";
    }
    void editChangesExactlyTheCurrentRow() {
        QFETCH(QString, rows);
        QFETCH(SalesQuery, query);
        QFETCH(QString, field);
        QFETCH(QString, check);
        const FixtureDb db(path("twins.qnd"), rows);
        const QList<QVariantList> before = db.rows(check);
        auto rs = open(db.path(), query);
        rs->MoveNext();  // the second of rows with equal values
        rs->Edit();
        rs->Collect(field, "two");
        rs->Update();
        QList<QVariantList> expected = before;
        expected[1] = {"two"};
        QCOMPARE(db.rows(check), expected);
        QCOMPARE(rs->text(field), QString("two"));
    }

    void editWritesEveryCollectedField() {
        const FixtureDb db(path("fields.qnd"), Users);
        auto rs = open(db.path(), UserByNameQuery("Maria O'Neill"));
        rs->Edit();
        rs->Collect("Preferences", "new");
        rs->Collect("Time_Stamp", 36954.43819);
        rs->Update();
        QCOMPARE(db.rows("SELECT Name, EmailAddress, Preferences, Time_Stamp FROM qn_users "
                         "WHERE SiteID = 1 AND Preferences = 'new'"),
                 (QList<QVariantList>{{"Maria O'Neill", "maria@example", "new", 36954.43819}}));
    }

    void updateWithoutEditIsRefused() {
        const FixtureDb db(path("noedit.qnd"), Users);
        auto rs = open(db.path(), UserByNameQuery("twin"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->Collect("Preferences", "x"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->Update());
        // Rows opened only to be read cannot be found again to be written or read afresh.
        auto readOnly = open(db.path(), neverEdited(UserByNameQuery("twin")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, readOnly->Edit());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, readOnly->stored("Preferences"));
    }

    // Another writer deleted the row, or moved it to another key, after it was read: the update
    // reaches no row and says so.
    void updateOfARowGoneElsewhereFails_data() {
        QTest::addColumn<QString>("otherWriter");
        QTest::newRow("deleted") << "DELETE FROM qn_users WHERE Name = 'Maria O''Neill'";
        QTest::newRow("key changed")
            << "UPDATE qn_users SET UserID = 900 WHERE Name = 'Maria O''Neill'";
    }
    void updateOfARowGoneElsewhereFails() {
        QFETCH(QString, otherWriter);
        const FixtureDb db(path("gone.qnd"), Users);
        auto rs = open(db.path(), UserByNameQuery("Maria O'Neill"));
        db.exec(otherWriter);
        const QList<QVariantList> before = db.rows("SELECT * FROM qn_users ORDER BY UserID");
        rs->Edit();
        rs->Collect("Preferences", "lost");
        try {
            rs->Update();
            QFAIL("an update that reached no row passed");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("changed or deleted"), qPrintable(error.text()));
        }
        QCOMPARE(db.rows("SELECT * FROM qn_users ORDER BY UserID"), before);
    }

    void rolledBackChangesLeaveNoTrace() {
        const FixtureDb db(path("rollback.qnd"), Sites);
        auto database = openDatabase(db.path());
        auto rs = database->OpenRecordset(RemoteSitesQuery());
        database->beginTrans();
        rs->Edit();
        rs->Collect("LastSync", 1.0);
        rs->Update();
        database->rollback();
        QCOMPARE(db.scalar("SELECT count(*) FROM qn_site WHERE LastSync = 1.0").toInt(), 0);
    }

    // Rows come from the database as the walk moves on; a first-row step reads no more than the
    // first rows however many there are. 300 rows take the walk past more than one batch.
    void rowsAreReadAsTheWalkMovesOn() {
        const FixtureDb db(path("many.qnd"), manySites(300));
        auto rs = open(db.path(), RemoteSitesByLastSyncQuery());
        QVERIFY2(rs->RecordCount() > 0 && rs->RecordCount() <= 2,
                 qPrintable(QString::number(rs->RecordCount())));
        QCOMPARE(rs->int32("SiteID"), 301);  // the newest LastSync
        QList<qint32> walked;
        for (; !rs->Eof(); rs->MoveNext()) {
            walked << rs->int32("SiteID");
            QVERIFY(rs->RecordCount() <= walked.size() + 256);  // one batch ahead at most
        }
        QCOMPARE(walked.size(), 300);
        QCOMPARE(walked.last(), 2);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->MoveNext());
    }

    // A walk that keeps only some fields of each row still has the row's key: the fields kept
    // read as they are stored, a field left out is not found, and a field of the row is read
    // afresh by the key, across more than one batch.
    void walkKeepingSomeFieldsHasTheirValuesAndTheKey() {
        const FixtureDb db(path("kept.qnd"), manySites(300));
        auto rs =
            openDatabase(db.path())->OpenRecordset(keepingFields(RemoteSitesQuery(), {"name"}));
        int walked = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            const qint32 id = rs->int32("SiteID");
            QCOMPARE(rs->text("Name"), QStringLiteral("Site %1").arg(id));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, rs->Fields("ShortName"));
            QCOMPARE(rs->stored("ShortName").bytes, QByteArray("S") + QByteArray::number(id));
            ++walked;
        }
        QCOMPARE(walked, 300);
    }

    // A walk that writes a value moving each row behind the engine's cursor (the walk's order is
    // by that value) still reaches exactly the rows selected, each once, in their order.
    void walkThatWritesReachesEachSelectedRowOnce() {
        const FixtureDb db(path("reorder.qnd"), manySites(300));
        auto database = openDatabase(db.path());
        auto rs = database->OpenRecordset(RemoteSitesByLastSyncQuery());
        database->beginTrans();
        QList<qint32> walked;
        for (; !rs->Eof(); rs->MoveNext()) {
            walked << rs->int32("SiteID");
            rs->Edit();
            rs->Collect("LastSync", 1.0 - walked.size());
            rs->Update();
        }
        database->commitTrans();
        QCOMPARE(walked.size(), 300);
        for (int i = 0; i < walked.size(); ++i) {
            QCOMPARE(walked[i], 301 - i);
        }
        QCOMPARE(db.scalar("SELECT count(*) FROM qn_site WHERE LastSync < 1").toInt(), 300);
    }

    // From the current row on, each row is written once, found by one key column, by its row id
    // or by two key columns; equal values come in runs of 150 rows, longer than one statement
    // takes. The row the walk had passed keeps its value.
    void updateEachWritesEveryRemainingRowOnce_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<SalesQuery>("query");
        QTest::addColumn<QStringList>("identity");  // the fields that tell the rows apart
        QTest::addColumn<QString>("field");
        const QString numbers = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 320) ");
        QTest::newRow("by key") << manySites(320) << RemoteSitesByLastSyncQuery()
                                << QStringList{"SiteID"} << "ShortName";
        QTest::newRow("by row id")
            << numbers + "INSERT INTO quintra (SyncType, SiteID) SELECT 'R', i FROM n;"
            << PackageInfoQuery() << QStringList{"SiteID"} << "SyncType";
        QTest::newRow("by two key columns")
            << "CREATE TABLE pairs (a INTEGER, b INTEGER, note TEXT, PRIMARY KEY (a, b));" +
                   numbers + "INSERT INTO pairs SELECT i % 7, i, 'old' FROM n;"
            << SalesQuery{"Select * From pairs", "pairs", {}} << QStringList{"a", "b"} << "note";
    }
    void updateEachWritesEveryRemainingRowOnce() {
        QFETCH(QString, rows);
        QFETCH(SalesQuery, query);
        QFETCH(QStringList, identity);
        QFETCH(QString, field);
        const FixtureDb db(path("each.qnd"), rows);
        auto database = openDatabase(db.path());
        auto rs = database->OpenRecordset(query);
        const auto currentRow = [&] {
            QStringList parts;
            for (const QString& name : identity) {
                parts << rs->Fields(name).toString();
            }
            return parts.join(u'/');
        };
        const QString passed = currentRow();
        const QVariant passedValue = rs->Fields(field);
        rs->MoveNext();
        QMap<QString, QString> written;
        database->beginTrans();
        rs->updateEach({field}, [&] {
            const QString value = QStringLiteral("run %1").arg(written.size() / 150);
            written.insert(currentRow(), value);
            return QVariantList{value};
        });
        database->commitTrans();
        QVERIFY(rs->Eof());
        QCOMPARE(written.size(),
                 db.scalar("SELECT count(*) FROM " + query.table +
                           (query.table == "qn_site" ? " WHERE StartingID <> 1" : ""))
                         .toInt() -
                     1);
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                                .arg(identity.join(" || '/' || "), field, query.table);
        for (const QVariantList& row : db.rows(sql)) {
            const QString id = row[0].toString();
            if (id == passed) {
                QCOMPARE(row[1], passedValue);
            } else if (written.contains(id)) {
                QCOMPARE(row[1].toString(), written[id]);
            }
        }
        // A walk already over has nothing left to write.
        rs->updateEach({field}, [] { return QVariantList{"never"}; });
        QCOMPARE(db.scalar("SELECT count(*) FROM " + query.table + " WHERE " + field + " = 'never'")
                     .toInt(),
                 0);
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
        QVERIFY_THROWS_EXCEPTION(DatabaseError, openDatabase(file));
        QVERIFY(file.isEmpty() || !QFile::exists(file));
    }

    void oddFileNamesOpenTheNamedFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("blanks") << "site data/East Branch.qnd";
        QTest::newRow("hash and percent") << "site#1 100%20.qnd";
#ifndef Q_OS_WIN  // no Windows file name holds '?'
        QTest::newRow("question mark") << "what?mode=ro.qnd";
#endif
        QTest::newRow("equals and ampersand") << "a=b&Timeout=0.qnd";
        QTest::newRow("non-ASCII") << "Zweigstelle Köln ß.qnd";
    }
    void oddFileNamesOpenTheNamedFile() {
        QFETCH(QString, name);
        QDir(dir_.path()).mkpath(QFileInfo(path(name)).path());
        const FixtureDb db(path(name), Sites);
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        // As a user types it: on Windows with backslashes and the drive letter.
        QCOMPARE(column(*open(QDir::toNativeSeparators(db.path()), CorporateSiteQuery()), "Name"),
                 QStringList{"Head Office"});
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);  // no stray file made
    }

    // A connection text ends a value at ';', and Qt's ODBC driver takes a text with ".dsn" in it
    // for a data source file: such paths reach the named file. A Jet file goes to its driver
    // (none is installed, so opening it says so) unless its path cannot be handed over at all:
    // one holding ".dsn" goes as its short form, which only Windows has.
    void pathsAConnectionTextCouldMisread_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("jetPathHandedOver");
        QTest::newRow("semicolon") << "East;NoCreat=0.qnd" << true;
        QTest::newRow("braces") << "East {1}.qnd" << true;
        QTest::newRow("closing brace and a second path") << "x};DBQ={other.qnd" << true;
#ifdef Q_OS_WIN
        QTest::newRow("data source file name") << "backup.DSN.qnd" << true;
#else
        QTest::newRow("data source file name") << "backup.DSN.qnd" << false;
#endif
        QTest::newRow("escape-like") << "East%2E%3B.qnd" << true;
    }
    void pathsAConnectionTextCouldMisread() {
        QFETCH(QString, name);
        QFETCH(bool, jetPathHandedOver);
        const FixtureDb db(path(name), Sites);
        QCOMPARE(column(*open(db.path(), CorporateSiteQuery()), "Name"),
                 QStringList{"Head Office"});
        writeJetFile(path(name));
        try {
            openDatabase(path(name));
            QFAIL("a Jet file opened without a Jet driver");
        } catch (const DatabaseError& error) {
            // Either way this computer, not the file, is at fault.
            QCOMPARE(error.fault(), DatabaseError::Fault::Computer);
            QVERIFY2(error.text().contains("cannot be handed") != jetPathHandedOver,
                     qPrintable(error.text()));
        }
    }

    // The path in a Jet connection text: braced, with '}' doubled, so that nothing in it ends
    // the value; with ".dsn" in it, its short form, or a refusal where that still holds ".dsn".
    void jetPathValue_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shortForm");
        QTest::addColumn<QString>("expected");  // empty: refused
        QTest::newRow("plain") << "C:/Sites/East.qnd"
                               << ""
                               << "{C:/Sites/East.qnd}";
        QTest::newRow("semicolon") << "C:/Sites/East;Pwd=x.qnd"
                                   << ""
                                   << "{C:/Sites/East;Pwd=x.qnd}";
        QTest::newRow("opening brace") << "C:/{Sites/East.qnd"
                                       << ""
                                       << "{C:/{Sites/East.qnd}";
        QTest::newRow("closing brace and a second value") << "C:/x};DBQ={C:/other.qnd"
                                                          << ""
                                                          << "{C:/x}};DBQ={C:/other.qnd}";
        QTest::newRow("closing brace at the end") << "C:/x}"
                                                  << ""
                                                  << "{C:/x}}}";
        QTest::newRow("data source file name, short form") << "C:/Sites/backup.dsn.qnd"
                                                           << "C:\\SITES\\BACKU~1.QND"
                                                           << "{C:\\SITES\\BACKU~1.QND}";
        QTest::newRow("data source file name, short form with a brace") << "C:/{x}/a.DSN.qnd"
                                                                        << "C:\\{x}\\ADSN~1.QND"
                                                                        << "{C:\\{x}}\\ADSN~1.QND}";
        QTest::newRow("data source file name, no short form") << "C:/Sites/backup.dsn.qnd"
                                                              << ""
                                                              << "";
        QTest::newRow("data source folder, its short form the same") << "C:/Sites/x.dsn/East.qnd"
                                                                     << "C:\\SITES\\X.DSN\\EAST.QND"
                                                                     << "";
    }
    void jetPathValue() {
        QFETCH(QString, path);
        QFETCH(QString, shortForm);
        QFETCH(QString, expected);
        QStringList asked;
        const auto shortFormOf = [&](const QString& of) {
            asked << of;
            return shortForm;
        };
        try {
            QCOMPARE(jetDatabaseValue(path, shortFormOf), QDir::toNativeSeparators(expected));
            QVERIFY(!expected.isEmpty());
        } catch (const DatabaseError& error) {
            QVERIFY2(expected.isEmpty(), qPrintable(error.text()));
            QCOMPARE(error.fault(), DatabaseError::Fault::Computer);
            QVERIFY2(error.text().contains(QDir::toNativeSeparators(path)),
                     qPrintable(error.text()));
        }
        // The short form is asked for only where the path itself cannot go.
        QCOMPARE(asked,
                 path.contains(".dsn", Qt::CaseInsensitive) ? QStringList{path} : QStringList());
    }

    void fileThatIsNotADatabaseIsRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray(4096, 'x');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("database header, no database")
            << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, 'x');
    }
    void fileThatIsNotADatabaseIsRefused() {
        QFETCH(QByteArray, content);
        const QString notes = path("notes.qnd");
        writeNoDatabaseFile(notes, content);
        try {
            open(notes, RemoteSitesQuery());
            QFAIL("a file that is no database gave rows");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("not a database"), qPrintable(error.text()));
            QCOMPARE(error.fault(), DatabaseError::Fault::File);  // page 1 passes over it
        }
        QFile check(notes);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), content);  // left as it was
    }

    // A database that holds none of our tables opens, but its first query says what the file is,
    // not only that a table is missing.
    void databaseWithoutTablesIsToldAsSuch() {
        const FixtureDb db(path("tableless.qnd"));
        dropEveryTable(db);
        const std::shared_ptr<SalesDatabase> database = openDatabase(db.path());
        try {
            database->OpenRecordset(RemoteSitesQuery());
            QFAIL("a query of a table-less database gave rows");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("holds no table"), qPrintable(error.text()));
        }
    }

    // A message names the file as the system writes paths (on Windows with backslashes, where
    // Qt gives them with slashes), in a folder with a blank in its name.
    void messagesNameTheFileInTheSystemsForm_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << "none"
                                 << "Could not find file";
        QTest::newRow("no database") << "text"
                                     << "is not a database.";
        QTest::newRow("no table") << "no table"
                                  << "holds no table";
    }
    void messagesNameTheFileInTheSystemsForm() {
        QFETCH(QString, content);
        QFETCH(QString, told);
        QVERIFY(QDir().mkpath(path("Zweig stelle")));
        const QString file = path("Zweig stelle/site.qnd");
        QFile::remove(file);
        if (content == "text") {
            writeNoDatabaseFile(file, "notes, no database");
        } else if (content == "no table") {
            dropEveryTable(FixtureDb(file));
        }
        try {
            open(file, RemoteSitesQuery());
            QFAIL("a file that is no site database gave rows");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains(told) &&
                         error.text().contains(QDir::toNativeSeparators(file)),
                     qPrintable(error.text()));
        }
    }

    // No Jet driver is installed here (nor on any machine but a Windows site's): opening a Jet
    // file says so, instead of an ODBC text about a missing data source.
    void jetFileWithoutItsDriverSaysWhatIsMissing_data() {
        QTest::addColumn<QByteArray>("engine");
        QTest::newRow("Jet") << QByteArray("Standard Jet DB");
        QTest::newRow("ACE") << QByteArray("Standard ACE DB");
    }
    void jetFileWithoutItsDriverSaysWhatIsMissing() {
        QFETCH(QByteArray, engine);
        const QString file = path("site.qnd");
        writeJetFile(file, engine);
        try {
            openDatabase(file);
            QFAIL("a Jet file opened without a Jet driver");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.fault(), DatabaseError::Fault::Computer);
            // On Windows what to install; elsewhere that it is no use here.
#ifdef Q_OS_WIN
            const QString advice = QStringLiteral("install the 64-bit Access Database Engine");
#else
            const QString advice = QStringLiteral("can be opened only on Windows");
#endif
            QVERIFY2(error.text().contains("Jet database") && error.text().contains(advice) &&
                         error.text().contains(QDir::toNativeSeparators(file)),
                     qPrintable(error.text()));
        }
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
    }

    void everyStepSeesTheFileAfresh() {
        const FixtureDb first(path("site.qnd"), Sites);
        QNSyncWinzardMod module = this->module(first.path());
        QCOMPARE(module.openQuery(CorporateSiteQuery()).recordset->text("Name"),
                 QString("Head Office"));
#ifdef Q_OS_WIN
        // Windows lets no one replace a file the last step still holds: another writer changes it.
        first.exec("UPDATE qn_site SET Name = 'New HQ' WHERE StartingID = 1");
#else
        const FixtureDb replacement(
            path("site.qnd"),
            "INSERT INTO qn_site (SiteID, Name, StartingID) VALUES (1, 'New HQ', 1);");
#endif
        QCOMPARE(module.openQuery(CorporateSiteQuery()).recordset->text("Name"), QString("New HQ"));
    }

    // A step stopped amid its rows holds the file for reading until the next step begins; the
    // next step must still be able to write.
    void nextStepWritesAfterAStepStoppedAmidItsRows() {
        const FixtureDb db(path("amid.qnd"), manySites(300));
        QNSyncWinzardMod module = this->module(db.path());
        module.databaseOptions.busyTimeoutMs = 100;
        QCOMPARE(module.openQuery(RemoteSitesByLastSyncQuery()).recordset->int32("SiteID"), 301);
        Recordset& rs = module.openQuery(CorporateSiteQuery());
        rs.Edit();
        rs.Collect("Name", "Written");
        rs.Update();
        QCOMPARE(db.scalar("SELECT Name FROM qn_site WHERE StartingID = 1").toString(),
                 QString("Written"));
    }

    void releasingTheHandlesClosesTheFile() {
        const FixtureDb db(path("release.qnd"), Sites);
        QNSyncWinzardMod module = this->module(db.path());
        module.openQuery(RemoteSitesQuery());
        {
            const StepHandles handles = module.openQuery(CorporateSiteQuery());
            QCOMPARE(handles.database, module.Settings.CurrentDb);  // returned and kept alike
            QCOMPARE(handles.recordset, module.Settings.CurrentRs);
        }
        QCOMPARE(QSqlDatabase::connectionNames().size(), 1);  // the earlier step's handles went
        module.releaseHandles();
        QVERIFY(!module.Settings.CurrentDb && !module.Settings.CurrentRs);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "test_database.moc"
