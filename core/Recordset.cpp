#include "core/Recordset.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QtEndian>
#include <algorithm>
#include <limits>

#include "core/UserError.h"

QString decodedText(const QByteArray& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        return QString::fromUtf8(bytes);
    }
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    if (encoding == TextEncoding::Utf16Le) {
        qFromLittleEndian<char16_t>(bytes.constData(), units, text.data());
    } else {
        qFromBigEndian<char16_t>(bytes.constData(), units, text.data());
    }
    return text;
}

QByteArray encodedText(QStringView text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        return text.toUtf8();
    }
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    if (encoding == TextEncoding::Utf16Le) {
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    } else {
        qToBigEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    }
    return bytes;
}

Recordset::Recordset(std::shared_ptr<const void> owner, const QSqlDatabase& db,
                     const DatabaseBackend& backend, QString table, QSqlQuery cursor,
                     const RowIdentity& identity, const QStringList& fieldsKept)
    : owner_(std::move(owner)),
      db_(db),
      backend_(backend),
      table_(std::move(table)),
      cursor_(std::move(cursor)) {
    const QSqlRecord record = cursor_.record();
    const int firstField = identity.leading ? int(identity.sqlNames.size()) : 0;
    const auto kept = [&](const QString& field) {
        return fieldsKept.isEmpty() || fieldsKept.contains(field, Qt::CaseInsensitive) ||
               identity.fieldNames.contains(field, Qt::CaseInsensitive);
    };
    for (int i = 0; i < record.count(); ++i) {
        if (i < firstField) {
            resultColumns_ << i;
            fieldNames_ << QString();
        } else if (const QString field = record.fieldName(i); kept(field)) {
            resultColumns_ << i;
            fieldNames_ << field;
        }
    }
    width_ = qMax(1, int(resultColumns_.size()));
    for (int k = 0; k < identity.sqlNames.size(); ++k) {
        const int index = identity.leading ? k : findField(identity.fieldNames[k]);
        if (index < 0) {
            keyColumns_.clear();  // a key outside the result: rows cannot be found again
            break;
        }
        keyColumns_ << index;
    }
    keySqlNames_ = identity.sqlNames;
    // The first row, and one more try, so that a query of a single row is over at once and
    // leaves the file free for other writers.
    fetch(2);
}

void Recordset::fetch(qsizetype rows) {
    for (qsizetype n = 0; n < rows && !cursorDone_; ++n) {
        if (!cursor_.next()) {
            cursorDone_ = true;
            const QSqlError error = cursor_.lastError();
            cursor_.finish();
            if (error.isValid()) {
                throw DatabaseError(databaseText(error));
            }
            break;
        }
        for (const int column : std::as_const(resultColumns_)) {
            buffer_ << cursor_.value(column);
        }
        if (resultColumns_.isEmpty()) {
            buffer_ << QVariant();  // a row without columns still takes its place in the walk
        }
        ++rowsRead_;
    }
}

void Recordset::readRest() {
    if (cursorDone_) {
        return;
    }
    buffer_.remove(0, head_ * width_);
    head_ = 0;
    fetch(std::numeric_limits<qsizetype>::max());
}

void Recordset::MoveNext() {
    requireCurrentRow();
    std::fill_n(buffer_.begin() + head_ * width_, width_, QVariant());
    ++head_;
    editing_ = false;
    pending_.clear();
    if (head_ == bufferedRows() && !cursorDone_) {
        buffer_.clear();
        head_ = 0;
        fetch(BatchRows);
    }
}

namespace {

bool isStoredText(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<StoredValue>() &&
           value.value<StoredValue>().kind == StoredValue::Kind::Text;
}

// A pending value as plain QVariant: stored bytes as they are, or, kept as text, as `textOf`
// gives them.
QVariant unwrapped(const QVariant& value,
                   const std::function<QVariant(const StoredValue&)>& textOf) {
    if (value.metaType() != QMetaType::fromType<StoredValue>()) {
        return value;
    }
    const StoredValue stored = value.value<StoredValue>();
    switch (stored.kind) {
        case StoredValue::Kind::Null:
            return {};
        case StoredValue::Kind::Text:
            return textOf(stored);
        case StoredValue::Kind::Bytes:
            return stored.bytes;
    }
    return {};
}

// What a pending value binds as: bytes meant as text go as the database takes text unconverted.
QVariant boundValue(const QVariant& value, const DatabaseBackend& backend) {
    return unwrapped(value, [&](const StoredValue& stored) {
        // The database reads bytes cast to text as UTF-8 and keeps them in the file's encoding.
        return backend.textValue(stored.encoding == TextEncoding::Utf8
                                     ? stored.bytes
                                     : decodedText(stored.bytes, stored.encoding).toUtf8());
    });
}

// What a reader of the field sees after the update.
QVariant readBackValue(const QVariant& value) {
    return unwrapped(value, [](const StoredValue& stored) {
        return decodedText(stored.bytes, stored.encoding);
    });
}

}  // namespace

// Field names ignore case; of two fields with the same name, the later one is meant. A row has
// few fields, so a scan costs less than any look-up that lower-cases or hashes the name first.
int Recordset::findField(const QString& name) const {
    for (qsizetype i = fieldNames_.size() - 1; i >= 0 && !name.isEmpty(); --i) {
        const QString& field = fieldNames_[i];
        if (field.size() == name.size() && field.compare(name, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

int Recordset::fieldIndex(const QString& name) const {
    const int field = findField(name);
    if (field < 0) {
        //: %1: the field's name; %2: the table's name, both as in the database
        throw DatabaseError(QCoreApplication::translate(
                                "Recordset", "Item not found in this collection: field '%1' of %2.")
                                .arg(name, table_));
    }
    return field;
}

QVariantList Recordset::currentKeys() const {
    QVariantList keys;
    for (const int key : std::as_const(keyColumns_)) {
        keys << cell(key);
    }
    return keys;
}

namespace {

// Why a row was not found, a whole sentence for each cause: its key field (%1) of the table (%2)
// holds no value or no valid text, or another user changed the row.
struct MissedRowTexts {
    const char* keyWithoutValue;
    const char* keyWithoutText;
    const char* changedByOther;
};

constexpr MissedRowTexts MissedToRead = {
    //: %1: the key field's name; %2: the table's name, both as in the database
    QT_TRANSLATE_NOOP("Recordset",
                      "The record could not be read: its key field %1 of %2 holds no value, so "
                      "the record cannot be found again."),
    //: %1: the key field's name; %2: the table's name, both as in the database
    QT_TRANSLATE_NOOP("Recordset",
                      "The record could not be read: its key field %1 of %2 holds bytes that are "
                      "no valid text, so the record cannot be found again."),
    QT_TRANSLATE_NOOP("Recordset",
                      "The record could not be read: another user changed or deleted it.")};

constexpr MissedRowTexts MissedToSave = {
    //: %1: the key field's name; %2: the table's name, both as in the database
    QT_TRANSLATE_NOOP("Recordset",
                      "The record could not be saved: its key field %1 of %2 holds no value, so "
                      "the record cannot be found again."),
    //: %1: the key field's name; %2: the table's name, both as in the database
    QT_TRANSLATE_NOOP("Recordset",
                      "The record could not be saved: its key field %1 of %2 holds bytes that "
                      "are no valid text, so the record cannot be found again."),
    QT_TRANSLATE_NOOP("Recordset",
                      "The record could not be saved: another user changed or deleted it.")};

}  // namespace

DatabaseError Recordset::rowsMissed(const QVariantList& keys, Access access) const {
    const MissedRowTexts& texts = access == Access::Read ? MissedToRead : MissedToSave;
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const QVariant& key = keys[k];
        const QString field = keySqlNames_.value(k % keySqlNames_.size());
        // The database reads bytes that are no text in the file's encoding as replacement
        // characters, which then match nothing.
        const bool garbled = key.typeId() == QMetaType::QString &&
                             key.toString().contains(QChar::ReplacementCharacter);
        if (key.isNull() || garbled) {
            return DatabaseError(
                QCoreApplication::translate(
                    "Recordset", key.isNull() ? texts.keyWithoutValue : texts.keyWithoutText)
                    .arg(field, table_));
        }
    }
    return DatabaseError(QCoreApplication::translate("Recordset", texts.changedByOther));
}

void Recordset::requireCurrentRow() const {
    if (Eof()) {
        throw DatabaseError(QCoreApplication::translate("Recordset", "No current record."));
    }
}

QVariant Recordset::Fields(const QString& name) const {
    const int field = fieldIndex(name);
    requireCurrentRow();
    return readBackValue(cell(field));
}

QString Recordset::text(const QString& name) const {
    const QVariant value = Fields(name);
    if (value.isNull()) {
        throw DatabaseError(
            //: %1: the field's name; %2: the table's name, both as in the database
            QCoreApplication::translate("Recordset",
                                        "Invalid use of Null: field '%1' of %2 holds no value.")
                .arg(name, table_));
    }
    return value.toString();
}

qint32 Recordset::int32(const QString& name) const {
    const QVariant value = Fields(name);
    bool ok = false;
    const qlonglong number = value.isNull() ? 0 : value.toLongLong(&ok);
    if (value.isNull() || !ok || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max()) {
        throw DatabaseError(
            //: %1: the field's name; %2: the table's name, both as in the database
            QCoreApplication::translate("Recordset",
                                        "Type mismatch: field '%1' of %2 holds no whole number.")
                .arg(name, table_));
    }
    return qint32(number);
}

void Recordset::Edit() {
    requireCurrentRow();
    if (keyColumns_.isEmpty()) {
        throw DatabaseError(
            //: %1: the table's name as in the database
            QCoreApplication::translate("Recordset", "Cannot update: table %1 has no primary key.")
                .arg(table_));
    }
    // The rows still to come are read before the first write, so that the write cannot move a row
    // of this walk ahead of the database's cursor, nor out of its reach.
    readRest();
    editing_ = true;
    pending_.clear();
}

void Recordset::Collect(const QString& name, const QVariant& value) {
    const int field = fieldIndex(name);
    if (!editing_) {
        throw DatabaseError(QCoreApplication::translate(
            "Recordset", "Update or CancelUpdate without AddNew or Edit."));
    }
    pending_.insert(field, value);
}

StoredValue Recordset::stored(const QString& name) const {
    requireCurrentRow();
    if (keyColumns_.isEmpty()) {
        throw DatabaseError(
            //: %1: the table's name as in the database
            QCoreApplication::translate("Recordset", "Cannot read: table %1 has no primary key.")
                .arg(table_));
    }
    const QSqlDatabase& db = db_;
    const QSqlDriver* driver = db.driver();
    QSqlQuery read =
        executeQuery(db,
                     backend_.storedValueSql(
                         driver->escapeIdentifier(name, QSqlDriver::FieldName),
                         driver->escapeIdentifier(table_, QSqlDriver::TableName), keyCondition()),
                     currentKeys());
    if (!read.next()) {
        throw rowsMissed(currentKeys(), Access::Read);
    }
    const QString storageClass = read.value(0).toString();
    if (storageClass == QStringLiteral("null")) {
        return {StoredValue::Kind::Null, {}, fileEncoding()};
    }
    if (storageClass == QStringLiteral("blob")) {
        return {StoredValue::Kind::Bytes, read.value(1).toByteArray(), TextEncoding::Utf8};
    }
    return {StoredValue::Kind::Text, read.value(1).toByteArray(), fileEncoding()};
}

TextEncoding Recordset::fileEncoding() const {
    if (!encoding_) {
        QSqlDatabase db = db_;
        encoding_ = backend_.encoding(db);
    }
    return *encoding_;
}

void Recordset::collectStored(const QString& name, const StoredValue& value) {
    if (!editing_) {
        throw DatabaseError(QCoreApplication::translate(
            "Recordset", "Update or CancelUpdate without AddNew or Edit."));
    }
    pending_.insert(tableField(name), QVariant::fromValue(value));
}

// A field of the result, or else one of the table that the query did not read, numbered after
// the result's own.
int Recordset::tableField(const QString& name) {
    if (const int field = findField(name); field >= 0) {
        return field;
    }
    qsizetype outside = unreadFields_.indexOf(name);
    if (outside < 0) {
        unreadFields_ << name;
        outside = unreadFields_.size() - 1;
    }
    return width_ + int(outside);
}

const QString& Recordset::columnName(int column) const {
    return column < width_ ? fieldNames_[column] : unreadFields_[column - width_];
}

QString Recordset::updateSql(qsizetype rows) const {
    const QSqlDriver* driver = db_.driver();
    QStringList assignments;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        const QString column =
            driver->escapeIdentifier(columnName(it.key()), QSqlDriver::FieldName);
        assignments << column + QStringLiteral(" = ") +
                           (isStoredText(it.value()) ? backend_.textParameter()
                                                     : QStringLiteral("?"));
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(driver->escapeIdentifier(table_, QSqlDriver::TableName),
             assignments.join(QStringLiteral(", ")), keyCondition(rows));
}

// One row by all its key columns, or a run of rows by their single key column.
QString Recordset::keyCondition(qsizetype rows) const {
    if (rows > 1) {
        Q_ASSERT(keySqlNames_.size() == 1);
        QStringList markers(rows, QStringLiteral("?"));
        return keySqlNames_.constFirst() + QStringLiteral(" IN (") +
               markers.join(QStringLiteral(", ")) + u')';
    }
    QStringList conditions;
    for (const QString& key : std::as_const(keySqlNames_)) {
        conditions << key + QStringLiteral(" = ?");
    }
    return conditions.join(QStringLiteral(" AND "));
}

// Writes the pending values into `rows` rows found by these keys, all of which must still be there.
void Recordset::writePending(const QVariantList& keys, qsizetype rows) {
    QVariantList values;
    for (const QVariant& newValue : std::as_const(pending_)) {
        values << boundValue(newValue, backend_);
    }
    if (executeQuery(db_, updateSql(rows), values + keys).numRowsAffected() != rows) {
        throw rowsMissed(keys, Access::Save);
    }
}

void Recordset::Update() {
    if (!editing_) {
        throw DatabaseError(QCoreApplication::translate(
            "Recordset", "Update or CancelUpdate without AddNew or Edit."));
    }
    if (!pending_.isEmpty()) {
        writePending(currentKeys(), 1);
    }
    for (auto it = pending_.cbegin(); it != pending_.cend() && it.key() < width_; ++it) {
        // Stored bytes are converted when read, if ever: most edited rows are not read again.
        buffer_[head_ * width_ + it.key()] = it.value();
    }
    editing_ = false;
    pending_.clear();
}

void Recordset::updateEach(const QStringList& fields,
                           const std::function<QVariantList()>& valuesOf) {
    QList<int> columns;
    for (const QString& field : fields) {
        columns << fieldIndex(field);
    }
    if (Eof()) {
        return;  // a walk already over has no row left to write
    }
    const auto setPending = [&](const QVariantList& values) {
        pending_.clear();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            pending_.insert(columns[i], values.value(i));
        }
    };
    if (keyColumns_.size() != 1) {
        // Rows found again by several key columns are written one at a time; a table without
        // a key is refused by the first Edit.
        for (; !Eof(); MoveNext()) {
            Edit();
            setPending(valuesOf());
            Update();
        }
        return;
    }
    Edit();
    QVariantList runValues;
    QVariantList runKeys;
    const auto writeRun = [&] {
        setPending(runValues);
        writePending(runKeys, runKeys.size());
        runKeys.clear();
    };
    for (; !Eof(); MoveNext()) {
        QVariantList values = valuesOf();
        if (!runKeys.isEmpty() && (values != runValues || runKeys.size() == RunRows)) {
            writeRun();
        }
        runValues = std::move(values);
        runKeys << cell(keyColumns_.constFirst());
    }
    if (!runKeys.isEmpty()) {
        writeRun();
    }
    editing_ = false;
    pending_.clear();
}
