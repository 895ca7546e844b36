#include "steps/AnswersCommand.h"

#include <QCoreApplication>
#include <QDir>

#include "steps/AnswersRun.h"
#include "steps/RunReport.h"

namespace Answers {

namespace {

// The failure's text on one line: the site file is named at its start, not again at its end.
QString oneLine(const UserError& failure, const QString& siteFile) {
    QString text = failure.text();
    if (!siteFile.isEmpty()) {
        //: %1: the path of the file the failure concerns
        text.remove(QCoreApplication::translate("UserError", "\n\nFile: %1")
                        .arg(QDir::toNativeSeparators(siteFile)));
    }
    return text.split(u'\n', Qt::SkipEmptyParts).join(u' ');
}

QString place(int page, const QString& section, const QString& key, const File& file) {
    const QString where = key.isEmpty() ? u'[' + section + u']'
                          : file.givenKeys.contains(key)
                              ? QStringLiteral("--set ") + key
                              : u'[' + section + QStringLiteral("] ") + key;
    //: %1: the page number; %2: the section and key of the answers file, or "--set" and the key
    return QCoreApplication::translate("Answers", "page %1, %2").arg(QString::number(page), where);
}

QString logPlace(int page, const QString& section) {
    //: %1: the page number; %2: the section of the answers file, which stays as it is
    return QCoreApplication::translate("Answers", "page %1, [%2]")
        .arg(QString::number(page), section);
}

// A refusal on one line: the answers file, the site file once known, the place and the message.
QString told(const RunRecord& record, const QString& place, const QString& message) {
    QString line = QDir::toNativeSeparators(record.answersFile) + QStringLiteral(": ");
    if (!record.siteFile.isEmpty()) {
        line += QDir::toNativeSeparators(record.siteFile) + QStringLiteral(": ");
    }
    return line + place + QStringLiteral(": ") + message;
}

// A refusal in the log, whose line names the files already.
QString refusedText(const Refused& refusal) {
    QString where;
    if (refusal.page > 0) {
        where = logPlace(refusal.page, refusal.section);
    }
    if (!refusal.key.isEmpty()) {
        where += (where.isEmpty() ? QString() : QStringLiteral(" ")) + refusal.key;
    }
    //: %1: where the run was refused, and why
    return QCoreApplication::translate("Answers", "refused: %1")
        .arg(where.isEmpty() ? refusal.message : where + QStringLiteral(": ") + refusal.message);
}

// A step that failed: whether it left the site as it was, written in part, or could not begin
// for another program.
void stopped(const QNSyncWinzardMod& module, RunRecord& record, const UserError& failure,
             Refused refusal) {
    record.siteFile = module.settings.DatabasePath;
    refusal.message = oneLine(failure, record.siteFile);
    record.refusal = refusal;
    record.status = record.written.any()      ? ExitStatus::WrittenInPart
                    : failure.heldByAnother() ? ExitStatus::SiteFileHeld
                                              : ExitStatus::NotWritten;
}

// The run proper: the record says where it stopped and what it wrote; the line for the user on
// standard error comes back, empty when nothing was refused.
QString runRecorded(QNSyncWinzardMod& module, const ProgramOptions& options, RunRecord& record,
                    QTextStream& out) {
    const QString program = QStringLiteral("qnsyncsetup: ");
    File file;
    try {
        file = read(options.answersFile, options.given);
        if (options.dryRun) {
            out << dryRun(module, file, record).report;
            record.status = ExitStatus::Written;
            return {};
        }
        run(module, file, record);
        //: %1: the path of the database file; %2: the path of the answers file
        const QString done = QCoreApplication::translate("Answers", "%1 is set up from %2.\n")
                                 .arg(QDir::toNativeSeparators(module.settings.DatabasePath),
                                      QDir::toNativeSeparators(options.answersFile));
        out << program << done;
        record.status = ExitStatus::Written;
        return {};
    } catch (const FileError& failure) {
        record.refusal = {pageOf(failure.section()), failure.section(), failure.key(),
                          failure.reason()};
        record.status = ExitStatus::NotWritten;
        return failure.message();
    } catch (const StepFailed& failure) {
        stopped(module, record, failure, {failure.page(), failure.section(), failure.key(), {}});
        return told(record, place(failure.page(), failure.section(), failure.key(), file),
                    record.refusal->message);
    } catch (const UserError& failure) {
        stopped(module, record, failure, {});
        return told(record, QCoreApplication::translate("Answers", "answers run"),
                    record.refusal->message);
    }
}

}  // namespace

int runFile(QNSyncWinzardMod& module, const ProgramOptions& options, QTextStream& out,
            QTextStream& err) {
    RunRecord record;
    record.answersFile = options.answersFile;
    record.dryRun = options.dryRun;
    record.reported = !options.reportFile.isEmpty();
    std::optional<RunLog> log;
    std::optional<ReportFile> report;
    try {
        if (!options.logFile.isEmpty()) {
            log.emplace(options.logFile);
        }
        if (!options.reportFile.isEmpty()) {
            report.emplace(options.reportFile);
        }
    } catch (const UserError& failure) {
        err << QStringLiteral("qnsyncsetup: ") << oneLine(failure, {}) << u' '
            << QDir::toNativeSeparators(failure.file()) << '\n';
        return ExitStatus::NotWritten;
    }
    const auto logLine = [&](const QString& text) {
        if (log) {
            log->line(record.answersFile, record.siteFile, text);
        }
    };
    record.stepDone = [&](int page, const QString& section, const QString& step) {
        record.siteFile = module.settings.DatabasePath;
        logLine(logPlace(page, section) + QStringLiteral(": ") + step);
    };
    logLine(options.dryRun ? QCoreApplication::translate("Answers", "dry run begins")
                           : QCoreApplication::translate("Answers", "run begins"));

    const QString refusal = runRecorded(module, options, record, out);
    if (record.refusal) {
        err << refusal << '\n';
        logLine(refusedText(*record.refusal));
    }
    //: %1: the exit status, a number
    logLine(QCoreApplication::translate("Answers", "ends with status %1").arg(record.status));
    if (report) {
        try {
            report->write(record);
        } catch (const UserError& failure) {
            err << QStringLiteral("qnsyncsetup: ") << failure.message() << '\n';
        }
    }
    return record.status;
}

}  // namespace Answers
