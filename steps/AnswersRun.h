#pragma once

#include <QString>
#include <QTextStream>

#include "core/QNSyncWinzardMod.h"
#include "steps/AnswersFile.h"
#include "steps/CompletionSteps.h"

// The six pages' steps run from an answers file, in the pages' order, with their checks and
// messages; and the answers a walk through the pages leaves at Finish.
namespace Answers {

// A step that refused or failed: its page, the section and key of the answers file it belongs
// to (none where no one key is at fault), and the step's own message as text().
class StepFailed : public UserError {
public:
    StepFailed(int page, const QString& section, const QString& key, const UserError& failure);

    int page() const { return page_; }
    const QString& section() const { return section_; }
    const QString& key() const { return key_; }

private:
    int page_;
    QString section_;
    QString key_;
};

// Sets the site up as a walk through the pages with `file`'s choices would, to Finish, but all
// or nothing: every step's checks, the reset's and the shortcut's come before anything is
// written; then the preferences and the reset are written in one transaction, and the shortcut,
// prepared in full before, is put in place after its commit. Throws StepFailed; one that comes
// after the commit says what was written.
void run(QNSyncWinzardMod& module, const File& file);

// What Run would write, read without writing, after every check of the run, the site file's
// write lock included (taken, waited for as the run waits, and let go): the preferences text as
// a unified diff, each partner row's LastSync before and after, the engine command line, and the
// shortcut file and where it would go. Throws StepFailed for whatever would stop the run.
struct Preview {
    QString report;
};
Preview dryRun(QNSyncWinzardMod& module, const File& file);

// The answers of the pages as they stand at Finish: "as found" for the database type when it is
// the one the database gives, and for the reset when page 6's fields were left as it filled them.
// Throws DatabaseError.
File saved(QNSyncWinzardMod& module, const Completion::Choices& choices);

// The whole answers run of the command line: reads the file, then sets the site up or, for a dry
// run, prints what would be written to `out`; a refusal goes to `err` with its page and key.
// Returns the exit status.
int runFile(QNSyncWinzardMod& module, const QString& path, bool previewOnly, QTextStream& out,
            QTextStream& err);

// Page 6's saver that writes the answers to `path`.
Completion::SaveChoices saveTo(const QString& path);

}  // namespace Answers
