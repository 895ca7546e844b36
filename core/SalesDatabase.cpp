#include "core/SalesDatabase.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>
#include <limits>

namespace {

QString engineText(const QSqlError& error) {
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

QString nextConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("qnsync-%1").arg(++counter);
}

// A URI keeps blanks, '#', '%' and non-ASCII characters of the path intact, and mode=rw keeps
// the engine from creating a file that is not there.
QString readWriteUri(const QString& absolutePath) {
    QUrl url = QUrl::fromLocalFile(absolutePath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("rw"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QSqlQuery execute(QSqlDatabase& db, const QString& sql, const QVariantList& parameters) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        throw DatabaseError(engineText(query.lastError()));
    }
    for (const QVariant& value : parameters) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw DatabaseError(engineText(query.lastError()));
    }
    return query;
}

// Every query begins "Select "; the row id rides along in front so that an edit reaches
// exactly the row it was read from, even among rows with equal values.
QString withRowId(const QString& text) {
    static const QString prefix = QStringLiteral("Select ");
    Q_ASSERT(text.startsWith(prefix, Qt::CaseInsensitive));
    return QStringLiteral("Select _rowid_ AS \"qn$rowid\", ") + text.mid(prefix.size());
}

}  // namespace

DatabaseError::DatabaseError(const QString& text) : UserError(text) {}

std::shared_ptr<SalesDatabase> SalesDatabase::OpenDatabase(const QString& path, int busyTimeoutMs) {
    if (path.isEmpty()) {
        throw DatabaseError(QStringLiteral("No database file has been chosen."));
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));
    }
    std::shared_ptr<SalesDatabase> database(new SalesDatabase);
    database->connectionName_ = nextConnectionName();
    database->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), database->connectionName_);
    database->db_.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    database->db_.setDatabaseName(readWriteUri(file.absoluteFilePath()));
    if (!database->db_.open()) {
        throw DatabaseError(engineText(database->db_.lastError()));
    }
    // The engine reads the file's header only on first use; reading the catalogue here makes a
    // file that is not a database fail at opening, with the engine's own text.
    execute(database->db_, QStringLiteral("SELECT count(*) FROM sqlite_master"), {});
    return database;
}

SalesDatabase::~SalesDatabase() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

std::shared_ptr<Recordset> SalesDatabase::OpenRecordset(const SalesQuery& query) {
    QSqlQuery result = execute(db_, withRowId(query.text), query.parameters);
    const QSqlRecord record = result.record();
    QVector<QString> fieldNames;
    for (int i = 1; i < record.count(); ++i) {
        fieldNames << record.fieldName(i);
    }
    QVector<qint64> rowIds;
    QVector<QVariant> values;
    while (result.next()) {
        rowIds << result.value(0).toLongLong();
        for (int i = 1; i <= fieldNames.size(); ++i) {
            values << result.value(i);
        }
    }
    if (result.lastError().isValid()) {
        throw DatabaseError(engineText(result.lastError()));
    }
    return std::make_shared<Recordset>(shared_from_this(), query.table, std::move(fieldNames),
                                       std::move(rowIds), std::move(values));
}

void SalesDatabase::exec(const QString& statement) {
    execute(db_, statement, {});
}

void SalesDatabase::BeginTrans() {
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}

void SalesDatabase::CommitTrans() {
    exec(QStringLiteral("COMMIT"));
}

void SalesDatabase::Rollback() {
    if (!db_.driver()->hasFeature(QSqlDriver::Transactions)) {
        return;
    }
    QSqlQuery query(db_);
    query.exec(QStringLiteral("ROLLBACK"));  // nothing to undo is not a failure
}

Recordset::Recordset(std::shared_ptr<SalesDatabase> database, QString table,
                     QVector<QString> fieldNames, QVector<qint64> rowIds, QVector<QVariant> values)
    : database_(std::move(database)),
      table_(std::move(table)),
      fieldNames_(std::move(fieldNames)),
      rowIds_(std::move(rowIds)),
      values_(std::move(values)) {
    for (int i = 0; i < fieldNames_.size(); ++i) {
        fieldIndexByName_.insert(fieldNames_[i].toLower(), i);
    }
}

void Recordset::MoveNext() {
    if (Eof()) {
        throw DatabaseError(QStringLiteral("No current record."));
    }
    ++current_;
    editing_ = false;
    pending_.clear();
}

int Recordset::fieldIndex(const QString& name) const {
    const auto found = fieldIndexByName_.constFind(name.toLower());
    if (found == fieldIndexByName_.constEnd()) {
        throw DatabaseError(QStringLiteral("Item not found in this collection: field '%1' of %2.")
                                .arg(name, table_));
    }
    return *found;
}

void Recordset::requireCurrentRow() const {
    if (Eof()) {
        throw DatabaseError(QStringLiteral("No current record."));
    }
}

QVariant Recordset::Fields(const QString& name) const {
    const int field = fieldIndex(name);
    requireCurrentRow();
    return values_[current_ * fieldNames_.size() + field];
}

QString Recordset::Text(const QString& name) const {
    const QVariant value = Fields(name);
    if (value.isNull()) {
        throw DatabaseError(QStringLiteral("Invalid use of Null: field '%1' of %2 holds no value.")
                                .arg(name, table_));
    }
    return value.toString();
}

qint32 Recordset::Long(const QString& name) const {
    const QVariant value = Fields(name);
    bool ok = false;
    const qlonglong number = value.isNull() ? 0 : value.toLongLong(&ok);
    if (value.isNull() || !ok || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max()) {
        throw DatabaseError(QStringLiteral("Type mismatch: field '%1' of %2 holds no whole number.")
                                .arg(name, table_));
    }
    return qint32(number);
}

void Recordset::Edit() {
    requireCurrentRow();
    editing_ = true;
    pending_.clear();
}

void Recordset::Collect(const QString& name, const QVariant& value) {
    const int field = fieldIndex(name);
    if (!editing_) {
        throw DatabaseError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    }
    pending_.insert(field, value);
}

QSqlQuery& Recordset::PreparedUpdate() {
    const QList<int> fields = pending_.keys();
    if (!updateFields_.isEmpty() && fields == updateFields_) {
        return updateStatement_;
    }
    QSqlDatabase& db = database_->connection();
    const QSqlDriver* driver = db.driver();
    QStringList assignments;
    for (const int field : fields) {
        assignments << driver->escapeIdentifier(fieldNames_[field], QSqlDriver::FieldName) +
                           QStringLiteral(" = ?");
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                            .arg(driver->escapeIdentifier(table_, QSqlDriver::TableName),
                                 assignments.join(QStringLiteral(", ")));
    updateStatement_ = QSqlQuery(db);
    updateFields_.clear();
    if (!updateStatement_.prepare(sql)) {
        throw DatabaseError(engineText(updateStatement_.lastError()));
    }
    updateFields_ = fields;
    return updateStatement_;
}

void Recordset::Update() {
    if (!editing_) {
        throw DatabaseError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    }
    if (!pending_.isEmpty()) {
        QSqlQuery& statement = PreparedUpdate();
        int position = 0;
        for (const QVariant& value : std::as_const(pending_)) {
            statement.bindValue(position++, value);
        }
        statement.bindValue(position, rowIds_[current_]);
        if (!statement.exec()) {
            throw DatabaseError(engineText(statement.lastError()));
        }
        if (statement.numRowsAffected() != 1) {
            throw DatabaseError(
                QStringLiteral("The record could not be saved: another user deleted it."));
        }
    }
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        values_[current_ * fieldNames_.size() + it.key()] = it.value();
    }
    editing_ = false;
    pending_.clear();
}
