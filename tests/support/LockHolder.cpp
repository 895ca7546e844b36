/*
 * Keeps a SQLite database locked from a second process, so that a test meets a lock that is really
 * foreign. The constructor starts the test program again with a special argument; the child begins
 * a transaction, makes its changes and writes "held", and the parent's "commit" ends it. The
 * program therefore has to call runIfAsked with its command line before it starts its tests.
 */
#include "LockHolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

#include "tools/SqlScript.h"

namespace {

const char* const HoldArgument = "--hold-lock";
// One line each way; a Windows console may end a line with CR LF.
const QByteArray Held = "held";
const QByteArray commit = "commit";
// Limits each single wait, not the whole exchange.
constexpr int StartTimeoutMs = 60000;

// Begins the transaction, makes the changes, says so, and ends it when the parent says so:
// committed on "commit", rolled back when the parent went away without a word.
int holdOn(QSqlDatabase& db, const QString& path, const QString& begin, const QString& changes) {
    // Each step that fails has its own exit code, from 2 to 6, which tells how far the child came;
    // 0 means committed.
    db.setDatabaseName(path);
    if (!db.open()) {
        return 2;
    }
    QSqlQuery query(db);
    if (!query.exec(begin)) {
        return 3;
    }
    for (const QString& change : splitSqlStatements(changes)) {
        if (!query.exec(change)) {
            return 4;
        }
    }
    printf("%s\n", Held.constData());
    // Output to a pipe is buffered, so without the flush the parent would wait for a line still
    // held here.
    fflush(stdout);
    QFile parent;
    // Blocks until a line comes or the pipe closes; a closed pipe gives an empty line, which leads
    // to the rollback.
    if (!parent.open(stdin, QIODevice::ReadOnly) || parent.readLine().trimmed() != commit) {
        query.exec(QStringLiteral("ROLLBACK"));
        return 5;
    }
    return query.exec(QStringLiteral("COMMIT")) ? 0 : 6;
}

int hold(const QString& path, const QString& begin, const QString& changes) {
    const QString connection = QStringLiteral("lock-holder");
    int status = 0;
    {
        // The inner block ends the handle's life before its connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        status = holdOn(db, path, begin, changes);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return status;
}

}  // namespace

LockHolder::LockHolder(const QString& path, Lock lock, const QString& changes) {
    // Error text goes straight to the test's own error output, which leaves standard output for
    // the "held" line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(HoldArgument), path,
                    lock == Lock::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE")
                                            : QStringLiteral("BEGIN IMMEDIATE"),
                    changes});
    if (!process_.waitForStarted(StartTimeoutMs)) {
        return;
    }
    // Ends on a full line, a timeout or the child's exit. In the last two cases the comparison
    // below normally leaves `holding_` false.
    while (!process_.canReadLine() && process_.waitForReadyRead(StartTimeoutMs)) {
    }
    holding_ = process_.readLine().trimmed() == Held;
}

LockHolder::~LockHolder() {
    // A holder still running is told to commit, so its changes stay even if the test never called
    // letGo.
    if (process_.state() != QProcess::NotRunning) {
        letGo();
    }
}

void LockHolder::tellToLetGo() {
    // The word is sent once, so a test may call this first, go on working, and call letGo later
    // for the result.
    if (!told_) {
        told_ = true;
        process_.write(commit + '\n');
        process_.waitForBytesWritten(StartTimeoutMs);
    }
}

bool LockHolder::letGo() {
    tellToLetGo();
    process_.closeWriteChannel();
    // True only if the child ended by itself with code 0, that is, after a successful COMMIT.
    return process_.waitForFinished(StartTimeoutMs) &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

std::optional<int> LockHolder::runIfAsked(int argc, char** argv) {
    // Five entries: the program, the marker, the path, the BEGIN statement and the changes. A
    // different command line gives no value, and the ordinary run goes on.
    if (argc != 5 || qstrcmp(argv[1], HoldArgument) != 0) {
        return std::nullopt;
    }
    QCoreApplication app(argc, argv);
    return hold(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                QString::fromLocal8Bit(argv[4]));
}
