#pragma once

#include <QString>

// The exit statuses of the program, for the pages and the answers run alike. A script that sets up
// many sites tells by them what to do next: nothing, mend the answers, try again later, or look at
// a site left half done.
namespace ExitStatus {
enum Code : int {
    Written = 0,        // everything written; a dry run: everything could be
    NotWritten = 1,     // refused, nothing written
    Usage = 2,          // the command line itself
    SiteFileHeld = 3,   // another program held the site file beyond the wait; nothing written
    WrittenInPart = 4,  // some of it written, as the message says
    EndedByExit = 5,    // the pages left by Exit before Finish
};

// The statuses and what each means, one a line, as --help and the manual page give them.
QString table();
}  // namespace ExitStatus
