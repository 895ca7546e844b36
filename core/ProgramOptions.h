#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/ExitStatus.h"

// A key of the answers file and the value a --set option gives it, as typed.
struct KeyValue {
    QString key;
    QString value;
};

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
    QList<KeyValue> given;    // RunAnswers: --set, in their order
    QString logFile;          // RunAnswers: where each step is appended; none when empty
    QString reportFile;       // RunAnswers: where the run is written as JSON; none when empty
    QString saveAnswersFile;  // RunWizard: where Finish keeps the choices; none when empty
};

// `arguments` as the program received them, the program's name first.
ProgramOptions parseProgramOptions(const QStringList& arguments, const QString& version);
