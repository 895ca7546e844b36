// The last-synchronisation reset, over Qt's SQLite driver and over ODBC: every partner site row
// gets the same LastSync and a fresh Time_Stamp, or, on any failure, no row changes.
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"
#include "support/LastSyncReset.h"

namespace {

// Query order of the remote sites is newest LastSync first: 7, 5, 3.
const QString Sites = sitesSql({{1, "Head Office", "HQ", 1, 100.5, 100.5},
                                {3, "Dock", "Dock", 3000001, {}, 0},
                                {5, "Mill", "Mill", 5000001, 300.25, 300.25},
                                {7, "Quay", "Quay", 7000001, 400.75, 400.75}});

const QString SiteRows = QStringLiteral(
    "SELECT SiteID, Name, StartingID, LastSync, Time_Stamp FROM qn_site "
    "ORDER BY SiteID");

// A clock that moves on one minute at every reading, from 4 March 2001 10:31:59.
Clock steppingClock(std::shared_ptr<int> reads) {
    return [reads] {
        return QDateTime(QDate(2001, 3, 4), QTime(10, 31, 59)).addSecs(60 * (*reads)++);
    };
}

// LastSync and Time_Stamp by SiteID.
QMap<int, QPair<QVariant, QVariant>> stamps(const FixtureDb& db) {
    QMap<int, QPair<QVariant, QVariant>> bySite;
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT SiteID, LastSync, Time_Stamp FROM qn_site"))) {
        bySite[row[0].toInt()] = {row[1], row[2]};
    }
    return bySite;
}

}  // namespace

class LastSyncResetTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::shared_ptr<int> reads_;
    QNSyncWinzardMod module_;

    FixtureDb fixture(qint16 dbType, const QString& encoding = {}) {
        QFETCH_GLOBAL(SqliteDriver, driver);
        module_ = QNSyncWinzardMod();
        module_.databaseOptions.sqliteDriver = driver;
        reads_ = std::make_shared<int>(0);
        module_.now = steppingClock(reads_);
        module_.settings.DbType = dbType;
        module_.settings.DatabasePath = dir_.filePath(QStringLiteral("site.qnd"));
        return FixtureDb(module_.settings.DatabasePath, Sites, encoding);
    }

private slots:
    void initTestCase_data() { addSqliteDriverRows(); }

    // Whatever encoding the file keeps its text in.
    void masterResetsEveryRemoteSite_data() { addTextEncodingRows(); }

    void masterResetsEveryRemoteSite() {
        QFETCH(QString, encoding);
        const FixtureDb db = fixture(Db::Master, encoding);
        db.exec(QStringLiteral("UPDATE qn_site SET Name = 'Zürich \U0001F600' WHERE SiteID = 5"));
        ResetLastSync(module_,
                      ToSyncTimestamp(QStringLiteral("3/4/2001"), QStringLiteral("10:30am")));
        const auto after = stamps(db);
        QCOMPARE(after[1], qMakePair(QVariant(100.5), QVariant(100.5)));
        // The clock is read once per row, in query order.
        QCOMPARE(after[7], qMakePair(QVariant(36954.4375), QVariant(36954.43819)));
        QCOMPARE(after[5], qMakePair(QVariant(36954.4375), QVariant(36954.43888)));
        QCOMPARE(after[3], qMakePair(QVariant(36954.4375), QVariant(36954.43958)));
        QCOMPARE(*reads_, 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Name FROM qn_site WHERE SiteID = 5")).toString(),
                 QStringLiteral("Zürich \U0001F600"));
    }

    // Every reading within one minute, as a reset usually takes: every row gets the same stamp,
    // or, where one row is refused, no row changes.
    void resetWithinOneMinuteStampsEveryRowAlike_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("every row written") << "";
        QTest::newRow("a row refused")
            << "CREATE TRIGGER refuse_mill BEFORE UPDATE ON qn_site "
               "WHEN old.SiteID = 5 BEGIN SELECT RAISE(ABORT, 'locked'); "
               "END";
    }
    void resetWithinOneMinuteStampsEveryRowAlike() {
        QFETCH(QString, trigger);
        const FixtureDb db = fixture(Db::Master);
        const auto before = stamps(db);
        if (!trigger.isEmpty()) {
            db.exec(trigger);
        }
        const QDateTime first(QDate(2001, 3, 4), QTime(10, 31, 0));
        module_.now = [&] { return first.addSecs((*reads_)++); };
        try {
            ResetLastSync(module_,
                          ToSyncTimestamp(QStringLiteral("3/4/2001"), QStringLiteral("10:30am")));
            QVERIFY(trigger.isEmpty());
        } catch (const DatabaseError& error) {
            QVERIFY2(!trigger.isEmpty() && error.text().contains(QStringLiteral("locked")),
                     qPrintable(error.text()));
            QCOMPARE(stamps(db), before);
            return;
        }
        QCOMPARE(*reads_, 3);
        auto expected = before;
        for (const int site : {3, 5, 7}) {
            expected[site] = {36954.4375, 36954.43819};
        }
        QCOMPARE(stamps(db), expected);
    }

    void utcReadingsAreStampedInLocalTimeAcrossAnOffsetChange() {
        // Summer time starts at 01:00 UTC on 25 March 2001 in this zone: local 01:59 is followed
        // by 03:00 within the same two UTC minutes.
#ifdef Q_OS_WIN
        QSKIP("The Windows C runtime takes no summer-time rules from TZ: no such zone here.");
#endif
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        const auto restoreZone =
            qScopeGuard([&] { zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone); });
        const FixtureDb db = fixture(Db::Master);
        const QDateTime first(QDate(2001, 3, 25), QTime(0, 59, 30), Qt::UTC);
        const QList<QDateTime> readings{first, first.addSecs(30), first.addSecs(89)};
        module_.now = [&] { return readings[(*reads_)++]; };
        ResetLastSync(module_,
                      ToSyncTimestamp(QStringLiteral("3/4/2001"), QStringLiteral("10:30am")));
        const auto after = stamps(db);
        QCOMPARE(*reads_, 3);
        QCOMPARE(after[7].second, QVariant(36975.08263));  // 01:59 winter time
        QCOMPARE(after[5].second, QVariant(36975.125));    // 03:00 summer time
        QCOMPARE(after[3].second, QVariant(36975.125));
    }

    void remoteResetsOnlyTheCorporateSite() {
        const FixtureDb db = fixture(Db::Remote);
        const auto before = stamps(db);
        ResetLastSync(module_,
                      ToSyncTimestamp(QStringLiteral("03/04/2001"), QStringLiteral("10:30 PM")));
        auto expected = before;
        expected[1] = {36954.9375, 36954.43819};
        QCOMPARE(stamps(db), expected);
    }

    // Site 5 is the second row in query order. Its update is refused, or reaches no row since
    // another writer deleted it after the rows were selected (done here by a trigger on the first
    // row's update, as the file is held by the reset meanwhile).
    void failureOnTheSecondRowChangesNoRow_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("says");
        QTest::newRow("row refused") << "CREATE TRIGGER refuse_mill BEFORE UPDATE ON qn_site "
                                        "WHEN old.SiteID = 5 BEGIN SELECT RAISE(ABORT, 'locked'); "
                                        "END"
                                     << "locked";
        QTest::newRow("row deleted meanwhile")
            << "CREATE TRIGGER delete_mill AFTER UPDATE ON qn_site "
               "WHEN old.SiteID = 7 BEGIN DELETE FROM qn_site WHERE SiteID = 5; END"
            << "changed or deleted";
    }
    void failureOnTheSecondRowChangesNoRow() {
        QFETCH(QString, trigger);
        QFETCH(QString, says);
        const FixtureDb db = fixture(Db::Master);
        db.exec(trigger);  // one statement: the script splitter would cut a trigger body apart
        const QList<QVariantList> before = db.rows(SiteRows);
        try {
            ResetLastSync(module_,
                          ToSyncTimestamp(QStringLiteral("3/4/2001"), QStringLiteral("10:30am")));
            QFAIL("the failing row did not stop the reset");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains(says), qPrintable(error.text()));
        }
        QCOMPARE(db.rows(SiteRows), before);
        // The transaction is over although the wizard still holds the file: others can write.
        try {
            db.exec(QStringLiteral("UPDATE qn_site SET City = 'x' WHERE SiteID = 1"));
        } catch (const std::runtime_error& error) {
            QFAIL(error.what());
        }
    }

    // Many sites, written a run of equal stamps per statement: the clock turns to the next minute
    // at the 150th reading, so the runs end on a full statement, on the minute and on the last
    // row. Site 260 is early in query order; row `deleted` is removed by another writer when
    // site 260 is written, so a later statement finds one row fewer than it names.
    void manySitesAreWrittenOnceEach_data() {
        QTest::addColumn<int>("deleted");
        QTest::newRow("all rows there") << 0;
        QTest::newRow("a row of a later statement deleted meanwhile") << 120;
    }
    void manySitesAreWrittenOnceEach() {
        QFETCH(int, deleted);
        const FixtureDb db = fixture(Db::Master);
        // Sites 10 to 260, newest LastSync the highest SiteID, so query order is 260 down to 10.
        db.exec(manySitesSql(10, 260, QStringLiteral("1000 + i"), QStringLiteral("0")));
        if (deleted > 0) {
            db.exec(QStringLiteral("CREATE TRIGGER delete_later AFTER UPDATE ON qn_site WHEN "
                                   "old.SiteID = 260 BEGIN DELETE FROM qn_site WHERE SiteID = %1; "
                                   "END")
                        .arg(deleted));
        }
        const QDateTime first(QDate(2001, 3, 4), QTime(10, 31, 5));
        module_.now = [&] { return first.addSecs((*reads_)++ < 149 ? 0 : 60); };
        const QList<QVariantList> before = db.rows(SiteRows);
        try {
            ResetLastSync(module_,
                          ToSyncTimestamp(QStringLiteral("3/4/2001"), QStringLiteral("10:30am")));
            QCOMPARE(deleted, 0);
        } catch (const DatabaseError& error) {
            QVERIFY2(deleted > 0 && error.text().contains(QStringLiteral("changed or deleted")),
                     qPrintable(error.text()));
            QCOMPARE(db.rows(SiteRows), before);
            return;
        }
        QCOMPARE(*reads_, 254);
        const auto after = stamps(db);
        for (int site = 260; site >= 10; --site) {
            const int readingIndex = 260 - site;  // 7, 5 and 3 come after the generated sites
            const double minuteStamp = readingIndex < 149 ? 36954.43819 : 36954.43888;
            QCOMPARE(after[site], qMakePair(QVariant(36954.4375), QVariant(minuteStamp)));
        }
        QCOMPARE(after[3].second, QVariant(36954.43888));
        QCOMPARE(after[1], qMakePair(QVariant(100.5), QVariant(100.5)));
    }
};

QTEST_GUILESS_MAIN(LastSyncResetTest)
#include "test_last_sync_reset.moc"
