/*
 * Builds the failures that lower layers throw and pages show, from a text and, where known, a
 * file, an activity and an entry. Details added later fill only blanks, so the layer nearest the
 * fault has the last word.
 */
#include "core/UserError.h"

#include <QCoreApplication>
#include <QDir>

// what() gets a UTF-8 copy of the text, while text_ keeps the QString for display.
UserError::UserError(const QString& text, const QString& file, const QString& doing)
    : std::runtime_error(text.toStdString()), text_(text), file_(file), doing_(doing) {}

UserError UserError::withFile(const QString& file) const {
    // Copies the UserError part alone: kind, field and part survive, but a DatabaseError's fault()
    // does not.
    UserError named = *this;
    if (named.file_.isEmpty()) {
        named.file_ = file;
    }
    return named;
}

QString UserError::message() const {
    QString message = doing_.isEmpty()
                          ? text_
                          //: %1: what was being done, e.g. "The desktop shortcut could not be
                          //: made"; %2: why it failed
                          : QCoreApplication::translate("UserError", "%1:\n%2").arg(doing_, text_);
    if (!file_.isEmpty()) {
        //: %1: the path of the file the failure concerns
        message += QCoreApplication::translate("UserError", "\n\nFile: %1")
                       .arg(QDir::toNativeSeparators(file_));
    }
    return message;
}

void UserError::concern(const QString& field) {
    if (field_.isEmpty()) {
        field_ = field;
    }
}

DatabaseError::DatabaseError(const QString& text, Fault fault) : UserError(text), fault_(fault) {}

Refusal::Refusal(const QString& text, const QString& field, const QString& part) : UserError(text) {
    kind_ = Kind::Refusal;
    field_ = field;
    part_ = part;
}
