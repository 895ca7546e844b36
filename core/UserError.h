#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

// A failure the user must be told about: what went wrong in the words of whoever reported it
// (often the database), the file it concerned, and what the wizard was doing. Lower
// layers throw it; the page that ran the step shows it.
class UserError : public std::runtime_error {
public:
    enum class Kind {
        Failure,  // a step failed; shown titled like the page
        Refusal,  // input the page refuses; shown as a "Required Field" message
    };

    explicit UserError(const QString& text, const QString& file = {}, const QString& doing = {});

    const QString& text() const { return text_; }
    const QString& file() const { return file_; }
    const QString& doing() const { return doing_; }
    Kind kind() const { return kind_; }
    // The entry a refusal is about, as the settings record or the step names it.
    const QString& field() const { return field_; }
    // Whether the user is told even by a step that otherwise ends quietly on a failure.
    bool mustShow() const { return mustShow_; }
    // Whether another program held the file beyond the wait, so that nothing could be done.
    bool heldByAnother() const { return heldByAnother_; }

    // The same failure, naming `file` when it named none.
    UserError withFile(const QString& file) const;
    // The whole message as the user reads it.
    QString message() const;

protected:
    Kind kind_ = Kind::Failure;
    QString field_;
    bool mustShow_ = false;
    bool heldByAnother_ = false;

private:
    QString text_;
    QString file_;
    QString doing_;
};

// Input a page refuses: nothing after the check that refused it was stored or written.
class Refusal : public UserError {
public:
    explicit Refusal(const QString& text, const QString& field = {});
};

// A failed database operation, carrying the database's own text.
class DatabaseError : public UserError {
public:
    explicit DatabaseError(const QString& text);
    // The database's own text, or Qt's where the database gave none; held by another program when
    // the database says it is busy.
    explicit DatabaseError(const QSqlError& error);
};

// The one failure the browse on page 1 reports instead of passing over it: a Jet database on a
// computer without the driver for it, where the user could otherwise never learn why nothing
// was read.
class MissingDriverError : public DatabaseError {
public:
    explicit MissingDriverError(const QString& text);
};

// A database path that the driver cannot be handed as it stands; reported like a missing driver,
// since nothing else would tell the user why nothing was read.
class UnusablePathError : public DatabaseError {
public:
    explicit UnusablePathError(const QString& text);
};
