#pragma once

#include <QString>
#include <QStringList>

// What the program's own command line asks for. The wizard itself takes no arguments; --help and
// --version answer on the terminal and end, and anything else is refused before a window opens.
struct ProgramOptions {
    enum class Action { RunWizard, ShowHelp, ShowVersion, Refuse };

    Action action = Action::RunWizard;
    QString output;  // for standard output (help, version) or standard error (a refusal)
    int exitCode = 0;
};

// `arguments` as the program received them, the program's name first.
ProgramOptions ParseProgramOptions(const QStringList& arguments, const QString& version);
