#pragma once

#include <QByteArray>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <climits>
#include <functional>
#include <memory>
#include <optional>

#include "core/DatabaseBackend.h"
#include "core/UserError.h"

// A field's value exactly as the file holds it: its bytes, untouched by any text conversion, and
// whether the file keeps them as text (in its own encoding) or as bytes. Text bytes, and the text
// that is to take a null's place, are in `encoding`; bytes kept as bytes are read as UTF-8.
struct StoredValue {
    enum class Kind { Null, Text, Bytes };
    Kind kind = Kind::Null;
    QByteArray bytes;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Text in the form `encoding` keeps it, and back; a UTF-16 unit that pairs with none is kept as
// it stands.
QString decodedText(const QByteArray& bytes, TextEncoding encoding);
QByteArray encodedText(QStringView text, TextEncoding encoding);

// The rows of one query, standing on the first row when there is one. Rows are read from the
// database as the walk moves on, a batch at a time, and only the rows not yet passed are held. The
// first edit reads the rest of the rows, so that writing never changes which rows the walk
// reaches: each row selected is reached once.
class Recordset {
public:
    // How an edited row is found again: by its key columns, as an update names them
    // (`sqlNames`) and as the result names them (`fieldNames`); or, when `leading`, by the first
    // columns of the result, which are no fields of the query's own. No names: the table offers
    // no way to find a row again.
    struct RowIdentity {
        QStringList sqlNames;
        QStringList fieldNames;
        bool leading = false;
    };

    // `owner` keeps the connection `db` open while the rows are walked. Of each row only
    // `fieldsKept` and the key columns are held (every field when none is named): a step that reads
    // a few fields of a wide row copies no others.
    Recordset(std::shared_ptr<const void> owner, const QSqlDatabase& db,
              const DatabaseBackend& backend, QString table, QSqlQuery cursor,
              const RowIdentity& identity, const QStringList& fieldsKept = {});

    // The number of rows read so far: zero exactly when the query returned no row.
    int RecordCount() const { return int(qMin<qsizetype>(rowsRead_, INT_MAX)); }
    bool Eof() const { return head_ >= bufferedRows() && cursorDone_; }
    void MoveNext();

    // The value of a field of the current row; a field the query lacks is an error.
    QVariant Fields(const QString& name) const;
    // A text field; one that holds no value is an error, as the database reports it to a reader
    // that expects text.
    QString text(const QString& name) const;
    // A whole number within 32 bits; no value, or one that is not such a number, is an error.
    qint32 int32(const QString& name) const;

    // A field of the current row as the file holds it, read afresh from the file; the query need
    // not have read the field, so a long value is read once.
    StoredValue stored(const QString& name) const;

    void Edit();
    void Collect(const QString& name, const QVariant& value);
    // Sets a field to exactly these bytes, kept as text or as bytes as `value` says; the query
    // need not have read the field.
    void collectStored(const QString& name, const StoredValue& value);
    // Writes the edited fields of exactly the current row; a row that is no longer there (deleted,
    // or its key changed by another writer) is an error.
    void Update();
    // Sets `fields` in every row from the current one to the end of the walk, each row once, to
    // the values `valuesOf` gives as the walk reaches that row, and leaves the walk at its end.
    // Consecutive rows given equal values are written by one statement. A row that is no longer
    // there is an error; the rows written before it stay written, so callers group this in a
    // transaction.
    void updateEach(const QStringList& fields, const std::function<QVariantList()>& valuesOf);

    // Reads every row not yet read, so that the walk survives a transaction begun on its
    // connection: some drivers end open results then.
    void readRest();

private:
    // Bought page 5's activation 1.23 to 1.27 times its baseline against 1.30 to 1.32 row by row
    // while it read every field; within a tenth of row by row on every row since.
    static constexpr qsizetype BatchRows = 256;
    static constexpr qsizetype RunRows = 100;  // rows one statement of updateEach writes at most

    qsizetype bufferedRows() const { return buffer_.size() / width_; }
    const QVariant& cell(int column) const { return buffer_[head_ * width_ + column]; }
    void fetch(qsizetype rows);
    int findField(const QString& name) const;  // -1: no such field
    int tableField(const QString& name);
    const QString& columnName(int column) const;
    int fieldIndex(const QString& name) const;
    QString updateSql(qsizetype rows) const;
    QString keyCondition(qsizetype rows = 1) const;
    void writePending(const QVariantList& keys, qsizetype rows);
    QVariantList currentKeys() const;  // the current row's key values, as an update binds them
    enum class Access { Read, Save };
    // Why rows with these key values were not found to read or save: a key that holds no value
    // or no valid text, which no condition can find, or else another writer.
    DatabaseError rowsMissed(const QVariantList& keys, Access access) const;
    void requireCurrentRow() const;
    TextEncoding fileEncoding() const;

    std::shared_ptr<const void> owner_;  // released last, after every use of the connection
    QSqlDatabase db_;
    DatabaseBackend backend_;
    // How the file keeps its text, asked when a stored value is first read: most steps never
    // read one, and the question costs a statement of its own.
    mutable std::optional<TextEncoding> encoding_;
    QString table_;
    QSqlQuery cursor_;
    bool cursorDone_ = false;
    int width_ = 1;             // columns held per row
    QList<int> resultColumns_;  // the result column of each column held
    QStringList fieldNames_;    // by column held; leading key columns have an empty name
    QStringList unreadFields_;  // fields set by name that the query did not read
    QList<int> keyColumns_;     // the result columns that identify a row
    QStringList keySqlNames_;   // the same, as an update names them
    QVector<QVariant> buffer_;  // the batch in hand, row-major; passed rows hold no values
    qsizetype head_ = 0;        // the current row within the batch
    qsizetype rowsRead_ = 0;
    bool editing_ = false;
    QMap<int, QVariant> pending_;  // by column
};

Q_DECLARE_METATYPE(StoredValue)
