#pragma once

#include <QString>
#include <stdexcept>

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
    // The entry the failure is about, by its key in the answers file ("SyncUser", "User.3",
    // "Reset"...); empty where no one entry is at fault.
    const QString& field() const { return field_; }
    // The part of that entry a page puts the cursor into, where the entry has parts.
    const QString& part() const { return part_; }

    // Names the entry the failure is about, where it named none yet.
    void concern(const QString& field);
    // The same failure, naming `file` when it named none.
    UserError withFile(const QString& file) const;
    // The whole message as the user reads it.
    QString message() const;

protected:
    Kind kind_ = Kind::Failure;
    QString field_;
    QString part_;

private:
    QString text_;
    QString file_;
    QString doing_;
};

// Input a page refuses: nothing after the check that refused it was stored or written.
class Refusal : public UserError {
public:
    explicit Refusal(const QString& text, const QString& field, const QString& part = {});
};

// A failed database operation, carrying the database's own text.
class DatabaseError : public UserError {
public:
    // Where the fault lies: in the file and what it holds, or in this computer, which cannot
    // open such a file at all (no driver for it, or a path its driver cannot be handed).
    enum class Fault { File, Computer };

    explicit DatabaseError(const QString& text, Fault fault = Fault::File);

    Fault fault() const { return fault_; }

private:
    Fault fault_;
};
