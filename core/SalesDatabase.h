#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <vector>

#include "core/DatabaseBackend.h"
#include "core/Recordset.h"
#include "core/SalesQueries.h"
#include "core/UserError.h"

struct OpenOptions {
    static constexpr int DefaultBusyTimeoutMs = 5000;
    // How long an operation waits for another writer that holds the file before it fails.
    int busyTimeoutMs = DefaultBusyTimeoutMs;
    SqliteDriver sqliteDriver = SqliteDriver::Native;
};

// One open sales database file, reached through the driver that its content names. Opening never
// creates a file. The connection closes when the last handle (this object or a recordset of it)
// is released.
class SalesDatabase : public std::enable_shared_from_this<SalesDatabase> {
public:
    static std::shared_ptr<SalesDatabase> OpenDatabase(const QString& path,
                                                       const OpenOptions& options = {});
    ~SalesDatabase();
    SalesDatabase(const SalesDatabase&) = delete;
    SalesDatabase& operator=(const SalesDatabase&) = delete;

    std::shared_ptr<Recordset> OpenRecordset(const SalesQuery& query);
    // Sets `fields` to `values` in every row that `query` selects, by one statement, and gives the
    // number of rows written.
    qint64 updateEvery(const SalesQuery& query, const QStringList& fields,
                       const QVariantList& values);

    // All-or-nothing groups of row updates. Where the database can, beginTrans takes the write lock
    // at once, so a competing writer is waited for before the first row changes. Recordsets of
    // this database read their remaining rows first: some drivers end open results when a
    // transaction begins. A beginTrans inside an open transaction joins it: only the outermost
    // commits or rolls back, so steps that each write in a transaction of their own can run as
    // one. A joined step that fails throws, and the outermost then rolls back all of it.
    void beginTrans();
    // Within a transaction: fails as a write of `field` in `table` would where the file can only
    // be read (a read-only file or mount), without changing a row. Throws DatabaseError.
    void checkWritable(const QString& table, const QString& field);
    void commitTrans();
    void rollback();

    QSqlDatabase& connection() { return db_; }

private:
    explicit SalesDatabase(DatabaseBackend backend) : backend_(backend) {}
    Recordset::RowIdentity rowIdentity(const SalesQuery& query);
    QSqlQuery execute(const QString& sql, const QVariantList& parameters);

    DatabaseBackend backend_;
    QSqlDatabase db_;
    QString connectionName_;
    QString path_;  // as it was chosen, for messages
    int busyTimeoutMs_ = OpenOptions::DefaultBusyTimeoutMs;
    int transactionDepth_ = 0;
    std::vector<std::weak_ptr<Recordset>> recordsets_;
};
