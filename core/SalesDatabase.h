#pragma once

#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <stdexcept>

#include "core/SalesQueries.h"
#include "core/UserError.h"

// A failed database operation, carrying the engine's own text.
class DatabaseError : public UserError {
public:
    explicit DatabaseError(const QString& text);
};

class Recordset;

// One open sales database file. Opening never creates a file; a file held by another writer is
// waited for (busyTimeoutMs) before an operation fails. The connection closes when the last
// handle (this object or a recordset of it) is released.
class SalesDatabase : public std::enable_shared_from_this<SalesDatabase> {
public:
    static constexpr int DefaultBusyTimeoutMs = 5000;

    static std::shared_ptr<SalesDatabase> OpenDatabase(const QString& path,
                                                       int busyTimeoutMs = DefaultBusyTimeoutMs);
    ~SalesDatabase();
    SalesDatabase(const SalesDatabase&) = delete;
    SalesDatabase& operator=(const SalesDatabase&) = delete;

    std::shared_ptr<Recordset> OpenRecordset(const SalesQuery& query);

    // All-or-nothing groups of row updates. BeginTrans takes the write lock at once, so a
    // competing writer is waited for before the first row changes, not halfway through.
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    QSqlDatabase& connection() { return db_; }

private:
    SalesDatabase() = default;
    void exec(const QString& statement);

    QSqlDatabase db_;
    QString connectionName_;
};

// The rows of one query, standing on the first row when there is one. Rows are read in full when
// the recordset opens, so writing a row never disturbs the walk through the others.
class Recordset {
public:
    Recordset(std::shared_ptr<SalesDatabase> database, QString table, QVector<QString> fieldNames,
              QVector<qint64> rowIds, QVector<QVariant> values);

    // Non-zero when the query returned at least one row.
    int RecordCount() const { return int(rowIds_.size()); }
    bool Eof() const { return current_ >= rowIds_.size(); }
    void MoveNext();

    // The value of a field of the current row; a field the query lacks is an error.
    QVariant Fields(const QString& name) const;
    // A text field; one that holds no value is an error, as the engine reports it to a reader
    // that expects text.
    QString Text(const QString& name) const;
    // A whole number within 32 bits; no value, or one that is not such a number, is an error.
    qint32 Long(const QString& name) const;

    void Edit();
    void Collect(const QString& name, const QVariant& value);
    // Writes the edited fields of exactly the current row.
    void Update();

private:
    int fieldIndex(const QString& name) const;
    QSqlQuery& PreparedUpdate();
    void requireCurrentRow() const;

    std::shared_ptr<SalesDatabase> database_;
    QString table_;
    QVector<QString> fieldNames_;
    QHash<QString, int> fieldIndexByName_;  // lower-case names: field names ignore case
    QVector<qint64> rowIds_;
    QVector<QVariant> values_;  // row-major, fieldNames_.size() values per row
    qsizetype current_ = 0;
    bool editing_ = false;
    QMap<int, QVariant> pending_;  // by field index, so equal edits make equal statements
    // The update statement of the last edit, kept prepared while later edits set the same fields
    QSqlQuery updateStatement_;
    QList<int> updateFields_;
};
