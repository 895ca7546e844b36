#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <functional>

// How a SQLite file is reached: through Qt's own SQLite driver, or through the SQLite ODBC driver
// on the same ODBC path that a Jet file takes. A Jet file always goes through ODBC.
enum class SqliteDriver { Native, Odbc };

// How a file keeps its text: a SQLite file in UTF-8 or in UTF-16 of either byte order, as it was
// created; a Jet file's text reaches us as UTF-8.
enum class TextEncoding { Utf8, Utf16Le, Utf16Be };

// What a database needs to be told, and what differs between databases, behind the database layer:
// which Qt driver opens the file and with which options, how a row is found again for an edit,
// and how a group of writes becomes one.
class DatabaseBackend {
public:
    // The backend for the file's content; a file that no driver here reads is refused.
    static DatabaseBackend forFile(const QString& absolutePath, SqliteDriver sqliteDriver);

    // Sets up (but does not open) the connection `connectionName` to the file.
    QSqlDatabase addConnection(const QString& connectionName, const QString& absolutePath,
                               int busyTimeoutMs) const;
    // The failure to report when the connection did not open.
    [[noreturn]] void openFailed(const QSqlError& error, const QString& path) const;

    // Whether the open file can be read now and lists no table: asked once a statement has
    // failed, to tell the user what the file is. Another writer is not waited for again; the
    // connection waits `busyTimeoutMs` again afterwards.
    bool holdsNoTable(QSqlDatabase& db, int busyTimeoutMs) const;

    // How the open file keeps its text.
    TextEncoding encoding(QSqlDatabase& db) const;

    // The column that identifies a row of a table without a primary key, or empty where the
    // database has none.
    QString rowIdColumn() const;

    // A query of one field of the row the key condition `where` names: its kind ("null", "text"
    // or "blob") and its value, as the file holds it.
    QString storedValueSql(const QString& column, const QString& table, const QString& where) const;
    // How an update passes bytes that are to be kept as text, unconverted: the parameter as the
    // statement names it, and the value bound to it.
    QString textParameter() const;
    QVariant textValue(const QByteArray& bytes) const;

    void begin(QSqlDatabase& db) const;
    void commit(QSqlDatabase& db) const;
    void rollback(QSqlDatabase& db) const;

private:
    enum class Kind { SqliteNative, SqliteOdbc, JetOdbc };
    explicit DatabaseBackend(Kind kind) : kind_(kind) {}

    void transaction(QSqlDatabase& db, const QString& sqliteStatement,
                     bool (QSqlDatabase::*driverCall)()) const;

    Kind kind_;
};

// Windows' short form of an existing path, or empty text where there is none.
using ShortFormOf = std::function<QString(const QString& absolutePath)>;

// The path a Jet connection text hands the Access driver for the file at `absolutePath`, braced
// by ODBC's rules so that ';' and braces stay part of it. Qt's ODBC driver reads any connection
// text holding ".dsn" as a data source file, so such a path goes as its short form; without one
// free of ".dsn" it is refused with a DatabaseError whose fault is the computer's.
QString jetDatabaseValue(const QString& absolutePath, const ShortFormOf& shortFormOf);

// What a user is told who chose a Jet file where no Jet driver is installed: on Windows what to
// install, elsewhere that such files open only on Windows.
QString missingJetDriverText(const QString& path);

// The database's own text of a failure, or Qt's where the database gave none.
QString databaseText(const QSqlError& error);

// What the user is told of a database file that holds no table.
QString noTableText(const QString& path);

// `sql` prepared on `db`, forward only, with `parameters` bound in order, and run. Throws
// DatabaseError.
QSqlQuery executeQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& parameters);
