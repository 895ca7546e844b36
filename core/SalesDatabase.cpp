#include "core/SalesDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <limits>

namespace {

QString nextConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("qnsync-%1").arg(++counter);
}

// Columns put in front of a query's own, so that an edit reaches exactly the row it was read
// from, even among rows with equal values.
QString withLeadingColumns(const QString& text, const QStringList& columns) {
    static const QString select = QStringLiteral("Select ");
    Q_ASSERT(text.startsWith(select, Qt::CaseInsensitive));
    return select + columns.join(QStringLiteral(", ")) + QStringLiteral(", ") +
           text.mid(select.size());
}

}  // namespace

std::shared_ptr<SalesDatabase> SalesDatabase::OpenDatabase(const QString& path,
                                                           const OpenOptions& options) {
    if (path.isEmpty()) {
        throw DatabaseError(
            QCoreApplication::translate("SalesDatabase", "No database file has been chosen."));
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        throw DatabaseError(
            //: %1: the path of the file
            QCoreApplication::translate("SalesDatabase", "Could not find file '%1'.")
                .arg(QDir::toNativeSeparators(path)));
    }
    const QString absolutePath = file.absoluteFilePath();
    std::shared_ptr<SalesDatabase> database(
        new SalesDatabase(DatabaseBackend::forFile(absolutePath, options.sqliteDriver)));
    database->connectionName_ = nextConnectionName();
    database->db_ = database->backend_.addConnection(database->connectionName_, absolutePath,
                                                     options.busyTimeoutMs);
    if (!database->db_.open()) {
        database->backend_.openFailed(database->db_.lastError(), path);
    }
    // The database reads the file's header on first use: a file that is no database, or holds
    // none of our tables, is told as such when its first statement fails.
    database->path_ = path;
    database->busyTimeoutMs_ = options.busyTimeoutMs;
    return database;
}

SalesDatabase::~SalesDatabase() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

std::shared_ptr<Recordset> SalesDatabase::OpenRecordset(const SalesQuery& query) {
    // Rows that are only read are never found again: no key is looked up for them.
    const Recordset::RowIdentity identity =
        query.findsRowsAgain ? rowIdentity(query) : Recordset::RowIdentity();
    const QString text = identity.leading && !identity.sqlNames.isEmpty()
                             ? withLeadingColumns(query.text, identity.sqlNames)
                             : query.text;
    auto recordset =
        std::make_shared<Recordset>(shared_from_this(), db_, backend_, query.table,
                                    execute(text, query.parameters), identity, query.fieldsKept);
    std::erase_if(recordsets_, [](const std::weak_ptr<Recordset>& rs) { return rs.expired(); });
    recordsets_.push_back(recordset);
    return recordset;
}

qint64 SalesDatabase::updateEvery(const SalesQuery& query, const QStringList& fields,
                                  const QVariantList& values) {
    const QSqlDriver* driver = db_.driver();
    QStringList assignments;
    for (const QString& field : fields) {
        assignments << driver->escapeIdentifier(field, QSqlDriver::FieldName) +
                           QStringLiteral(" = ?");
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2")
                      .arg(driver->escapeIdentifier(query.table, QSqlDriver::TableName),
                           assignments.join(QStringLiteral(", ")));
    if (!query.condition.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + query.condition;
    }
    return execute(sql, values + query.parameters).numRowsAffected();
}

QSqlQuery SalesDatabase::execute(const QString& sql, const QVariantList& parameters) {
    try {
        return executeQuery(db_, sql, parameters);
    } catch (const DatabaseError&) {
        // A file without any table fails its first query for want of the table; it is told as
        // what it is. Any other failure keeps the database's own reason.
        if (backend_.holdsNoTable(db_, busyTimeoutMs_)) {
            throw DatabaseError(noTableText(path_));
        }
        throw;
    }
}

// A row is found again by the table's primary key, or by the database's row id where the table
// has none. A query of every field returns the key itself; otherwise it is put in front.
Recordset::RowIdentity SalesDatabase::rowIdentity(const SalesQuery& query) {
    Recordset::RowIdentity identity;
    const QSqlIndex key = db_.primaryIndex(query.table);
    for (int i = 0; i < key.count(); ++i) {
        identity.fieldNames << key.fieldName(i);
        identity.sqlNames << db_.driver()->escapeIdentifier(key.fieldName(i),
                                                            QSqlDriver::FieldName);
    }
    if (identity.sqlNames.isEmpty() && !backend_.rowIdColumn().isEmpty()) {
        identity.sqlNames << backend_.rowIdColumn();
        identity.leading = true;
    } else {
        identity.leading = !query.text.startsWith(QStringLiteral("Select * "), Qt::CaseInsensitive);
    }
    return identity;
}

void SalesDatabase::beginTrans() {
    if (transactionDepth_ > 0) {
        ++transactionDepth_;
        return;
    }
    for (const std::weak_ptr<Recordset>& held : recordsets_) {
        if (const auto recordset = held.lock()) {
            recordset->readRest();
        }
    }
    backend_.begin(db_);
    transactionDepth_ = 1;
}

void SalesDatabase::checkWritable(const QString& table, const QString& field) {
    const QSqlDriver* driver = db_.driver();
    const QString column = driver->escapeIdentifier(field, QSqlDriver::FieldName);
    execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0")
                .arg(driver->escapeIdentifier(table, QSqlDriver::TableName), column),
            {});
}

void SalesDatabase::commitTrans() {
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        return;
    }
    backend_.commit(db_);
    transactionDepth_ = 0;
}

void SalesDatabase::rollback() {
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        return;
    }
    backend_.rollback(db_);
    transactionDepth_ = 0;
}
