#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include "steps/RunRecord.h"

// The record of an answers run for the scripts that run many: one JSON object in a report file,
// and a line for each step appended to a log file.
namespace Answers {

// {"status", "answersFile", "siteFile", "dryRun", and "written" {"preferences" {"user", "keys"},
// "partners" [{"siteId", "lastSyncBefore", "lastSyncAfter"}], "shortcut"} or "refusal" {"page",
// "section", "key", "message"}}; a site left written in part has both. Moments are local ISO 8601
// date and times, null where LastSync holds no value; names not known are null.
QByteArray reportJson(const RunRecord& record);

// The report file, opened before the run so that one that cannot be written stops it before
// anything else is, and written whole, or not at all, at its end.
class ReportFile {
public:
    // Throws UserError when the file cannot be written.
    explicit ReportFile(const QString& path);
    // Throws UserError.
    void write(const RunRecord& record);

private:
    QSaveFile file_;
};

// The log file, appended to: each line the local time in ISO 8601, the answers file, the site
// file once known, and the text.
class RunLog {
public:
    // Throws UserError when the file cannot be opened to append.
    explicit RunLog(const QString& path);
    void line(const QString& answersFile, const QString& siteFile, const QString& text);

private:
    QFile file_;
};

}  // namespace Answers
