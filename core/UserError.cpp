#include "core/UserError.h"

#include <QDir>

UserError::UserError(const QString& text, const QString& file, const QString& doing)
    : std::runtime_error(text.toStdString()), text_(text), file_(file), doing_(doing) {}

UserError UserError::WithFile(const QString& file) const {
    return UserError(text_, file_.isEmpty() ? file : file_, doing_);
}

QString UserError::Message() const {
    QString message = doing_.isEmpty() ? text_ : QStringLiteral("%1:\n%2").arg(doing_, text_);
    if (!file_.isEmpty()) {
        message += QStringLiteral("\n\nFile: %1").arg(QDir::toNativeSeparators(file_));
    }
    return message;
}

DatabaseError::DatabaseError(const QString& text) : UserError(text) {}
