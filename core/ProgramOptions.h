#pragma once

#include <QString>
#include <QStringList>

// What the program's own command line asks for. --help and --version answer on the terminal and
// end; --answers sets a site up without a window, --save-answers keeps the pages' choices; anything
// else is refused before a window opens.
struct ProgramOptions {
    enum class Action { RunWizard, RunAnswers, ShowHelp, ShowVersion, Refuse };

    Action action = Action::RunWizard;
    QString output;  // for standard output (help, version) or standard error (a refusal)
    int exitCode = 0;
    QString answersFile;      // RunAnswers: the file to run
    bool dryRun = false;      // RunAnswers: show what would be written, write nothing
    QString saveAnswersFile;  // RunWizard: where Finish keeps the choices; none when empty
};

// The exit statuses of the program.
namespace ExitStatus {
inline constexpr int Written = 0;
inline constexpr int NotWritten = 1;
inline constexpr int Usage = 2;
}  // namespace ExitStatus

// `arguments` as the program received them, the program's name first.
ProgramOptions parseProgramOptions(const QStringList& arguments, const QString& version);
