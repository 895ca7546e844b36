#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "SiteSql.h"
#include "core/DatabaseBackend.h"

Q_DECLARE_METATYPE(SqliteDriver)

// A sales database file for one test, made from the demo site's schema. Every call opens and
// closes its own connection, so the fixture never holds a lock while the wizard works.
class QTemporaryDir;

class FixtureDb {
public:
    // Creates `path` afresh with the schema and then runs `statements` (';'-separated). The file
    // keeps its text in `encoding` ("UTF-8", "UTF-16le" or "UTF-16be"; UTF-8 when empty).
    explicit FixtureDb(QString path, const QString& statements = {}, const QString& encoding = {});

    const QString& path() const { return path_; }

    void exec(const QString& sql, const QVariantList& parameters = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& parameters = {}) const;
    QList<QVariantList> rows(const QString& sql, const QVariantList& parameters = {}) const;

    static QString schemaSql();

private:
    QString path_;
};

// A fixture database `name` in `dir`, filled by `rows`, for a test that needs only its path.
QString databaseWith(const QTemporaryDir& dir, const QString& name, const QString& rows);

// Global test data: every test function runs once over Qt's own SQLite driver and once over the
// ODBC path, the one a site's Jet database takes. Column "driver".
void addSqliteDriverRows();

// Global or local test data: the three encodings a SQLite file may keep its text in. Column
// "encoding", as FixtureDb takes it.
void addTextEncodingRows();

// A text of lines joined with CR LF, each line followed by one.
QString crLfLines(const QStringList& lines);

// Writes a file that is no database at `path`, to be refused where a database is asked for:
// `content` as it is. Throws when the file cannot be written.
void writeNoDatabaseFile(const QString& path,
                         const QByteArray& content = "Site notes, not a sales database.\n");

// The whole of a file, or nothing when it cannot be read: to tell that a file was left as it was.
QByteArray fileBytes(const QString& path);
// The same, read as UTF-8 text.
QString fileText(const QString& path);
