#include "core/DatabaseBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUrl>
#include <QUrlQuery>

#include "core/UserError.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

const QString OdbcPlugin = QStringLiteral("QODBC");

// The first bytes of a SQLite file, and the database names a Jet file carries from byte 4 on.
const QByteArray SqliteHeader("SQLite format 3\0", 16);
const QByteArray JetHeaders[] = {QByteArrayLiteral("Standard Jet DB"),
                                 QByteArrayLiteral("Standard ACE DB")};

// A URI keeps blanks, '#', '%' and non-ASCII characters of the path intact, and mode=rw keeps
// the database from creating a file that is not there.
QString readWriteUri(const QString& absolutePath) {
    QUrl url = QUrl::fromLocalFile(absolutePath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("rw"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// The same for a connection text: every character but letters, digits and '/' escaped, so the
// text holds no ';' that would end the value, no '.dsn' that would make Qt's ODBC driver read it
// as the name of a data source file, and only ASCII, which passes through the ODBC layer unchanged.
QString escapedReadWriteUri(const QString& absolutePath) {
    const QByteArray path = absolutePath.toUtf8().toPercentEncoding("/", "-._~");
    return QStringLiteral("file:%1?mode=rw").arg(QString::fromLatin1(path));
}

// Windows' short (8.3) form of an existing path; empty text where there is none.
QString platformShortForm(const QString& absolutePath) {
#ifdef Q_OS_WIN
    const std::wstring path = QDir::toNativeSeparators(absolutePath).toStdWString();
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring shortForm(size, L'\0');
    const DWORD length = GetShortPathNameW(path.c_str(), shortForm.data(), size);
    return length > 0 && length < size
               ? QString::fromWCharArray(shortForm.data(), qsizetype(length))
               : QString();
#else
    Q_UNUSED(absolutePath);
    return {};
#endif
}

// A file that cannot be read is told with the reason QFile gives.
QByteArray fileStart(const QString& absolutePath) {
    constexpr qsizetype Size = 32;
    QFile file(absolutePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        throw DatabaseError(
            //: %1: the path of the file; %2: the system's reason, e.g. "Permission denied"
            QCoreApplication::translate("DatabaseBackend", "Could not read file '%1': %2")
                .arg(QDir::toNativeSeparators(absolutePath), file.errorString()));
    }
    return file.read(Size);
}

// A connection text's value in braces: ';' and '{' inside it are part of the value, and '}' is
// doubled, so that nothing in it can end the value or start another attribute.
QString odbcBraced(const QString& value) {
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

#ifdef Q_OS_WIN
// What a user is told where this copy of the program lacks its ODBC plugin.
QString missingOdbcPluginText(const QString& path) {
    const QString plugin = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("sqldrivers/qsqlodbc.dll"));
    //: %1: the path of the database file; %2: the path of the plugin file that is missing
    return QCoreApplication::translate(
               "DatabaseBackend",
               "Opening '%1' needs this program's ODBC database plugin %2, which is missing: "
               "copy the program again with all its files and folders.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(plugin));
}
#endif

}  // namespace

QString jetDatabaseValue(const QString& absolutePath, const ShortFormOf& shortFormOf) {
    QString path = QDir::toNativeSeparators(absolutePath);
    if (path.contains(QLatin1String(".dsn"), Qt::CaseInsensitive)) {
        const QString shortForm = shortFormOf(absolutePath);
        if (shortForm.isEmpty() || shortForm.contains(QLatin1String(".dsn"), Qt::CaseInsensitive)) {
            throw DatabaseError(
                //: %1: the path of the database file
                QCoreApplication::translate(
                    "DatabaseBackend",
                    "The database path '%1' cannot be handed to the Access driver: "
                    "it holds \".dsn\", which the ODBC layer takes for a data source "
                    "file, and has no short form without it. Rename the file or its "
                    "folder and choose it again.")
                    .arg(path),
                DatabaseError::Fault::Computer);
        }
        path = shortForm;
    }
    return odbcBraced(path);
}

QString missingJetDriverText(const QString& path) {
#ifdef Q_OS_WIN
    const QString bitness = QString::number(QSysInfo::WordSize);
    //: %1: the path of the database file; %2: 32 or 64
    return QCoreApplication::translate(
               "DatabaseBackend",
               "'%1' is a Jet database. Opening it needs the Access driver (ODBC), "
               "which is not installed on this computer: install the %2-bit Access "
               "Database Engine, the same bitness as this program, and choose the "
               "file again.")
        .arg(QDir::toNativeSeparators(path), bitness);
#else
    //: %1: the path of the database file
    return QCoreApplication::translate(
               "DatabaseBackend",
               "'%1' is a Jet database. Jet files can be opened only on Windows, "
               "through the Access Database Engine's ODBC driver.")
        .arg(QDir::toNativeSeparators(path));
#endif
}

QString databaseText(const QSqlError& error) {
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

DatabaseBackend DatabaseBackend::forFile(const QString& absolutePath, SqliteDriver sqliteDriver) {
    const QByteArray start = fileStart(absolutePath);
    if (start.startsWith(SqliteHeader)) {
        return DatabaseBackend(sqliteDriver == SqliteDriver::Odbc ? Kind::SqliteOdbc
                                                                  : Kind::SqliteNative);
    }
    for (const QByteArray& jet : JetHeaders) {
        if (start.mid(4, jet.size()) == jet) {
            return DatabaseBackend(Kind::JetOdbc);
        }
    }
    throw DatabaseError(
        //: %1: the path of the file
        QCoreApplication::translate("DatabaseBackend", "The file '%1' is not a database.")
            .arg(QDir::toNativeSeparators(absolutePath)));
}

QSqlDatabase DatabaseBackend::addConnection(const QString& connectionName,
                                            const QString& absolutePath, int busyTimeoutMs) const {
    if (kind_ == Kind::SqliteNative) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        db.setDatabaseName(readWriteUri(absolutePath));
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(OdbcPlugin, connectionName);
    if (kind_ == Kind::SqliteOdbc) {
        // NoCreat: a missing file is an error, not a new database. BigInt: whole numbers keep
        // all 64 bits instead of being cut to 32. StepAPI=0: the driver reads a result whole, so
        // that a transaction begun amid a walk cannot end the walk early.
        db.setDatabaseName(
            QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1;Timeout=%2;"
                           "BigInt=1;StepAPI=0")
                .arg(escapedReadWriteUri(absolutePath), QString::number(busyTimeoutMs)));
    } else {
        db.setDatabaseName(
            QStringLiteral("Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=%1")
                .arg(jetDatabaseValue(absolutePath, platformShortForm)));
    }
    return db;
}

void DatabaseBackend::openFailed(const QSqlError& error, const QString& path) const {
#ifdef Q_OS_WIN
    // Qt's ODBC plugin is one of this program's own files: without it no ODBC driver is ever
    // asked, and installing one would not help.
    if (kind_ != Kind::SqliteNative && !QSqlDatabase::isDriverAvailable(OdbcPlugin)) {
        throw DatabaseError(missingOdbcPluginText(path), DatabaseError::Fault::Computer);
    }
#endif
    // Where the ODBC layer itself answers, the driver was never reached: it is not installed.
    const bool noDriver = !QSqlDatabase::isDriverAvailable(OdbcPlugin) ||
                          databaseText(error).contains(QLatin1String("Driver Manager"));
    if (kind_ == Kind::JetOdbc && noDriver) {
        throw DatabaseError(missingJetDriverText(path), DatabaseError::Fault::Computer);
    }
    throw DatabaseError(databaseText(error));
}

bool DatabaseBackend::holdsNoTable(QSqlDatabase& db, int busyTimeoutMs) const {
    if (kind_ == Kind::JetOdbc) {
        return db.tables().isEmpty();
    }
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const bool empty =
        query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")) &&
        query.next() && query.value(0).toLongLong() == 0;
    query.finish();
    query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs));
    return empty;
}

QString noTableText(const QString& path) {
    //: %1: the path of the file
    return QCoreApplication::translate("DatabaseBackend",
                                       "The file '%1' is not a database, or holds no table.")
        .arg(QDir::toNativeSeparators(path));
}

TextEncoding DatabaseBackend::encoding(QSqlDatabase& db) const {
    if (kind_ == Kind::JetOdbc) {
        return TextEncoding::Utf8;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA encoding")) || !query.next()) {
        throw DatabaseError(databaseText(query.lastError()));
    }
    const QString name = query.value(0).toString();
    if (name.compare(QLatin1String("UTF-16le"), Qt::CaseInsensitive) == 0) {
        return TextEncoding::Utf16Le;
    }
    if (name.compare(QLatin1String("UTF-16be"), Qt::CaseInsensitive) == 0) {
        return TextEncoding::Utf16Be;
    }
    return TextEncoding::Utf8;
}

QString DatabaseBackend::rowIdColumn() const {
    return kind_ == Kind::JetOdbc ? QString() : QStringLiteral("_rowid_");
}

QString DatabaseBackend::storedValueSql(const QString& column, const QString& table,
                                        const QString& where) const {
    if (kind_ == Kind::JetOdbc) {
        // Jet keeps text as text; there is no other form of it to read.
        return QStringLiteral("SELECT IIF(%1 IS NULL, 'null', 'text'), %1 FROM %2 WHERE %3")
            .arg(column, table, where);
    }
    return QStringLiteral("SELECT typeof(%1), CAST(%1 AS BLOB) FROM %2 WHERE %3")
        .arg(column, table, where);
}

QString DatabaseBackend::textParameter() const {
    return kind_ == Kind::JetOdbc ? QStringLiteral("?") : QStringLiteral("CAST(? AS TEXT)");
}

QVariant DatabaseBackend::textValue(const QByteArray& bytes) const {
    // SQLite casts the bytes to text as they are; Jet takes text only as text.
    return kind_ == Kind::JetOdbc ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
}

// Runs SQLite's own statement on its native driver, the driver's call on the others.
void DatabaseBackend::transaction(QSqlDatabase& db, const QString& sqliteStatement,
                                  bool (QSqlDatabase::*driverCall)()) const {
    if (kind_ == Kind::SqliteNative) {
        QSqlQuery query(db);
        if (!query.exec(sqliteStatement)) {
            throw DatabaseError(databaseText(query.lastError()));
        }
    } else if (!(db.*driverCall)()) {
        throw DatabaseError(databaseText(db.lastError()));
    }
}

void DatabaseBackend::begin(QSqlDatabase& db) const {
    // IMMEDIATE takes the write lock at once, so a competing writer is waited for before the
    // first row changes, not halfway through.
    transaction(db, QStringLiteral("BEGIN IMMEDIATE"), &QSqlDatabase::transaction);
}

void DatabaseBackend::commit(QSqlDatabase& db) const {
    transaction(db, QStringLiteral("COMMIT"), &QSqlDatabase::commit);
}

void DatabaseBackend::rollback(QSqlDatabase& db) const {
    // Nothing to undo is not a failure.
    if (kind_ == Kind::SqliteNative) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("ROLLBACK"));
    } else {
        db.rollback();
    }
}

QSqlQuery executeQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& parameters) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        throw DatabaseError(databaseText(query.lastError()));
    }
    for (const QVariant& value : parameters) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw DatabaseError(databaseText(query.lastError()));
    }
    return query;
}
