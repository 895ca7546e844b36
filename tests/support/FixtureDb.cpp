/*
 * Makes SQLite databases for tests and reads them back, with small helpers for test data rows and
 * plain files. Each FixtureDb operation opens its own named connection through withConnection,
 * runs its statements through run and closes it again, so no connection stays open between calls
 * and the state lives in the file alone. SQL errors are thrown as std::runtime_error with the
 * driver's message.
 */
#include "FixtureDb.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <functional>
#include <stdexcept>

#include "tools/SqlScript.h"

namespace {

// Qt keeps connections in a registry by name, and adding a name twice replaces the earlier
// connection. The counter gives each call its own name, so calls may nest or overlap.
void withConnection(const QString& path, const std::function<void(QSqlDatabase&)>& work) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("fixture-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            throw std::runtime_error(db.lastError().text().toStdString());
        }
        work(db);
        db.close();
    }
    // Qt wants no QSqlDatabase or query left on a connection when it is removed; the inner block
    // has ended the handle's life by now, and queries made in `work` must end there too.
    QSqlDatabase::removeDatabase(name);
}

// Binds `parameters` by position, the first value to the first placeholder. The returned query
// stands before its first row, so callers need next() before reading, and must finish reading
// while the connection is open.
QSqlQuery run(QSqlDatabase& db, const QString& sql, const QVariantList& parameters) {
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        throw std::runtime_error(
            (query.lastError().text() + QStringLiteral(" in: ") + sql).toStdString());
    }
    for (const QVariant& value : parameters) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw std::runtime_error(
            (query.lastError().text() + QStringLiteral(" in: ") + sql).toStdString());
    }
    return query;
}

}  // namespace

QString FixtureDb::schemaSql() {
    QFile file(QStringLiteral(QNSYNC_SOURCE_DIR "/tools/demo/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the demo schema");
    }
    return QString::fromUtf8(file.readAll());
}

FixtureDb::FixtureDb(QString path, const QString& statements, const QString& encoding)
    : path_(std::move(path)) {
    // A leftover file would make the schema's statements run against existing tables.
    QFile::remove(path_);
    // The encoding is set before the first table, which fixes it for the file's life.
    const QString pragma =
        encoding.isEmpty() ? QString() : QStringLiteral("PRAGMA encoding = '%1';").arg(encoding);
    withConnection(path_, [&](QSqlDatabase& db) {
        for (const QString& statement : splitSqlStatements(pragma + schemaSql() + statements)) {
            run(db, statement, {});
        }
    });
}

void FixtureDb::exec(const QString& sql, const QVariantList& parameters) const {
    withConnection(path_, [&](QSqlDatabase& db) { run(db, sql, parameters); });
}

QVariant FixtureDb::scalar(const QString& sql, const QVariantList& parameters) const {
    // Stays an invalid QVariant when the query gives no row; further rows and columns are ignored.
    QVariant value;
    withConnection(path_, [&](QSqlDatabase& db) {
        QSqlQuery query = run(db, sql, parameters);
        if (query.next()) {
            value = query.value(0);
        }
    });
    return value;
}

QList<QVariantList> FixtureDb::rows(const QString& sql, const QVariantList& parameters) const {
    QList<QVariantList> rows;
    withConnection(path_, [&](QSqlDatabase& db) {
        QSqlQuery query = run(db, sql, parameters);
        while (query.next()) {
            // Values are copied out, since the query ends with the connection.
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i) {
                row << query.value(i);
            }
            rows << row;
        }
    });
    return rows;
}

// For a test's _data function: the test then runs once for each driver and fetches it as "driver".
void addSqliteDriverRows() {
    QTest::addColumn<SqliteDriver>("driver");
    QTest::newRow("QSQLITE") << SqliteDriver::Native;
    QTest::newRow("QODBC") << SqliteDriver::Odbc;
}

void addTextEncodingRows() {
    QTest::addColumn<QString>("encoding");
    // These are SQLite's own names for its encodings, so a row's value can go straight to
    // FixtureDb's `encoding`.
    for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        QTest::newRow(encoding) << QString::fromLatin1(encoding);
    }
}

// The last line gets its ending too: "a" and "b" give "a\r\nb\r\n", and an empty list gives empty
// text.
QString crLfLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

void writeNoDatabaseFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // The flush brings out a write error that buffering would otherwise hide until the file
    // closes.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.flush()) {
        throw std::runtime_error(("cannot write " + path).toStdString());
    }
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as one without content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fileText(const QString& path) {
    return QString::fromUtf8(fileBytes(path));
}

QString databaseWith(const QTemporaryDir& dir, const QString& name, const QString& rows) {
    const QString path = dir.filePath(name);
    // The constructor does all the work, so the object can go at once; the file lasts as long as
    // `dir` keeps its folder.
    FixtureDb(path, rows);
    return path;
}
