#pragma once

#include <QTextStream>

#include "core/ProgramOptions.h"
#include "core/QNSyncWinzardMod.h"

// The answers run as the command line asks for it, for scripts that set up many sites.
namespace Answers {

// Reads the answers file with the --set values, then sets the site up or, for a dry run, prints
// what would be written to `out`; a refusal goes to `err` on one line, naming the answers file,
// the site file once known, the page, section and key. Each step goes to the log file and the
// run to the report file, when asked for. Returns the exit status.
int runFile(QNSyncWinzardMod& module, const ProgramOptions& options, QTextStream& out,
            QTextStream& err);

}  // namespace Answers
