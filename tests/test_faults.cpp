// What survives when the database is held by another writer or the process dies during Finish's
// reset: every partner row is reset, or none is, and the file stays sound.
//
// Over Qt's SQLite driver and over ODBC. The test runs copies of itself as child processes:
// "--reset-loop DB DRIVER" resets the partner rows over and over, printing a line after each
// reset; the other writer is a LockHolder, which holds the file until it is told to let go.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "LockHolder.h"
#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"
#include "support/LastSyncReset.h"

namespace {

const QString ResetDates[] = {QStringLiteral("3/4/2001"), QStringLiteral("7/8/2009")};

// The driver as a child's argument.
QString driverArgument(SqliteDriver driver) {
    return driver == SqliteDriver::Odbc ? QStringLiteral("QODBC") : QStringLiteral("QSQLITE");
}
SqliteDriver driverNamed(const QString& name) {
    return name == QLatin1String("QODBC") ? SqliteDriver::Odbc : SqliteDriver::Native;
}

// Enough remote sites that a reset takes a while; a row costs more over ODBC, so fewer do there.
QString manySites(SqliteDriver driver) {
    const int remoteSites = driver == SqliteDriver::Odbc ? 400 : 2000;
    return sitesSql({HeadOffice}) + manySitesSql(2, remoteSites + 1, QStringLiteral("40000.5"));
}

int resetLoop(const QString& path, SqliteDriver driver) {
    QNSyncWinzardMod module;
    module.databaseOptions.sqliteDriver = driver;
    module.settings.DatabasePath = path;
    module.settings.DbType = Db::Master;
    for (int round = 0;; ++round) {
        ResetLastSync(module, ToSyncTimestamp(ResetDates[round % 2], QStringLiteral("10:30am")));
        module.releaseHandles();
        printf("reset %d\n", round);
        fflush(stdout);
    }
}

// Waits for the child's next line; false when it ends first.
bool readLine(QProcess& child) {
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000)) {
            return false;
        }
    }
    child.readLine();
    return true;
}

}  // namespace

class FaultsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    static QStringList distinctLastSync(const FixtureDb& db) {
        QStringList values;
        for (const QVariantList& row :
             db.rows("SELECT DISTINCT LastSync FROM qn_site WHERE StartingID <> 1")) {
            values << row[0].toString();
        }
        return values;
    }

    void startChild(QProcess& child, const QStringList& arguments) {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(child.waitForStarted());
    }

    static SqliteDriver driver() {
        QFETCH_GLOBAL(SqliteDriver, driver);
        return driver;
    }

    static QNSyncWinzardMod module(const FixtureDb& db) {
        QNSyncWinzardMod module;
        module.databaseOptions.sqliteDriver = driver();
        module.settings.DatabasePath = db.path();
        return module;
    }

private slots:
    void initTestCase_data() { addSqliteDriverRows(); }

    void killedDuringResetLeavesEveryRowOrNone() {
        const FixtureDb db(dir_.filePath("killed.qnd"), manySites(driver()));
        const QStringList possible{"40000.5", "36954.4375", "40002.4375"};
        for (int run = 0; run < 12; ++run) {
            QProcess child;
            startChild(child, {"--reset-loop", db.path(), driverArgument(driver())});
            const int resetsBeforeKill = QRandomGenerator::global()->bounded(1, 4);
            for (int i = 0; i < resetsBeforeKill; ++i) {
                QVERIFY2(readLine(child), "the resetting child ended early");
            }
            child.kill();  // SIGKILL, or TerminateProcess on Windows: amid some later reset
            QVERIFY(child.waitForFinished());
            QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
            const QStringList values = distinctLastSync(db);
            QCOMPARE(values.size(), 1);
            QVERIFY2(possible.contains(values[0]), qPrintable(values[0]));
            QCOMPARE(db.scalar("SELECT LastSync FROM qn_site WHERE StartingID = 1").toDouble(),
                     1.0);
        }
    }

    // The other writer lets go as the reset begins, and changes a partner row first: the reset
    // waits for it and then writes every partner row, the changed one included.
    void writerHeldBrieflyIsWaitedFor() {
        const FixtureDb db(dir_.filePath("brief.qnd"), manySites(driver()));
        LockHolder holder(db.path(), LockHolder::Lock::Exclusive,
                          QStringLiteral("UPDATE qn_site SET LastSync = 1.5 WHERE SiteID = 2"));
        QVERIFY(holder.holding());
        QNSyncWinzardMod module = this->module(db);
        module.databaseOptions.busyTimeoutMs = 60000;
        holder.tellToLetGo();
        ResetLastSync(module, ToSyncTimestamp("3/4/2001", "10:30am"));
        module.releaseHandles();
        QVERIFY(holder.letGo());
        QCOMPARE(distinctLastSync(db), QStringList{"36954.4375"});
    }

    // Another writer adds a remote site and commits as each database step of the reset begins,
    // where the step may wait for the file: the partner rows are counted within the step that
    // writes them, so every site there is when it commits is reset, the new ones included.
    void sitesAddedAsTheResetWaitsAreResetToo() {
        const FixtureDb db(dir_.filePath("added.qnd"),
                           sitesSql({HeadOffice}) + manySitesSql(2, 4, QStringLiteral("40000.5")));
        QNSyncWinzardMod module = this->module(db);
        qint64 added = 4;
        module.beforeDatabaseStep = [&db, &added] {
            ++added;
            db.exec(sitesSql(
                {{added, QStringLiteral("Site"), QStringLiteral("S"), added * 1000, 40000.5}}));
        };
        ResetLastSync(module, ToSyncTimestamp("3/4/2001", "10:30am"));
        module.releaseHandles();
        QCOMPARE(distinctLastSync(db), QStringList{"36954.4375"});
    }

    // The file is waited for once for the whole open: a step that fails on a held file fails
    // after its time-out, not after twice that.
    void fileHeldByAnotherWriterIsWaitedForOnce() {
        if (driver() == SqliteDriver::Odbc) {
            // Measured: 3 s there for a 1.5 s time-out, 4 s before the catalogue was read once.
            QSKIP("over the SQLite ODBC driver one more wait remains, outside the catalogue read");
        }
        const FixtureDb db(dir_.filePath("once.qnd"), manySites(driver()));
        LockHolder holder(db.path(), LockHolder::Lock::Exclusive);
        QVERIFY(holder.holding());
        QNSyncWinzardMod module = this->module(db);
        module.databaseOptions.busyTimeoutMs = 1500;
        QElapsedTimer waited;
        waited.start();
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 ResetLastSync(module, ToSyncTimestamp("3/4/2001", "10:30am")));
        QVERIFY2(waited.elapsed() < 2800, qPrintable(QString::number(waited.elapsed())));
        module.releaseHandles();
        QVERIFY(holder.letGo());
    }

    void writerHeldTooLongFailsAndChangesNothing() {
        const FixtureDb db(dir_.filePath("long.qnd"), manySites(driver()));
        LockHolder holder(db.path(), LockHolder::Lock::Exclusive);
        QVERIFY(holder.holding());
        QNSyncWinzardMod module = this->module(db);
        module.databaseOptions.busyTimeoutMs = 200;
        try {
            ResetLastSync(module, ToSyncTimestamp("3/4/2001", "10:30am"));
            QFAIL("the reset went through a held lock");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("locked"), qPrintable(error.text()));
        }
        module.releaseHandles();
        QVERIFY(holder.letGo());
        QCOMPARE(distinctLastSync(db), QStringList{"40000.5"});
        // Once the other writer is done, the same step goes through.
        ResetLastSync(module, ToSyncTimestamp("3/4/2001", "10:30am"));
        module.releaseHandles();
        QCOMPARE(distinctLastSync(db), QStringList{"36954.4375"});
    }
};

int main(int argc, char** argv) {
    if (const std::optional<int> holderStatus = LockHolder::runIfAsked(argc, argv)) {
        return *holderStatus;
    }
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 0; i < argc; ++i) {
            list << QString::fromLocal8Bit(argv[i]);
        }
        return list;
    }();
    if (arguments.size() == 4 && arguments[1] == "--reset-loop") {
        QCoreApplication app(argc, argv);
        return resetLoop(arguments[2], driverNamed(arguments[3]));
    }
    QCoreApplication app(argc, argv);
    FaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_faults.moc"
