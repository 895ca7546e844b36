/*
 * Turns a RunRecord into an indented JSON report and appends the run's steps to a text log.
 * ReportFile opens its file on construction and writes the whole report in one call to write,
 * while RunLog adds one line per call. Paths get native separators in both, and failures to open
 * either file or to write the report are thrown as UserError with the file's path.
 */
#include "steps/RunReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/ExitStatus.h"
#include "core/SyncTimestamp.h"
#include "core/UserError.h"

namespace Answers {

namespace {

// An absent text shows as null in the report, never as an empty string.
QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Splits the stamp into date and time texts and parses each one. A null stamp, or one where either
// part does not parse, gives null rather than half a moment.
QJsonValue moment(const QVariant& stamp) {
    if (stamp.isNull()) {
        return QJsonValue::Null;
    }
    const SyncMoment moment = FromSyncTimestamp(stamp);
    const std::optional<QDate> date = readSyncDate(moment.dateText);
    const std::optional<QTime> time = readSyncTime(moment.timeText);
    if (!date || !time) {
        return QJsonValue::Null;
    }
    // The result is local time without an offset, in the form yyyy-MM-ddTHH:mm:ss, unlike the
    // log's own times.
    return QDateTime(*date, *time).toString(Qt::ISODate);
}

QJsonObject writtenObject(const Written& written) {
    QJsonObject object;
    if (written.preferences) {
        object[QStringLiteral("preferences")] =
            QJsonObject{{QStringLiteral("user"), written.user},
                        {QStringLiteral("keys"), QJsonArray::fromStringList(written.keys)}};
    } else {
        object[QStringLiteral("preferences")] = QJsonValue::Null;
    }
    // Rows keep the order of the record, and a row whose LastSync did not change is listed too,
    // with equal moments. Without rows the array is empty, not null.
    QJsonArray partners;
    for (const PartnerRow& row : written.partners) {
        partners.append(QJsonObject{{QStringLiteral("siteId"), row.siteId},
                                    {QStringLiteral("lastSyncBefore"), moment(row.lastSyncBefore)},
                                    {QStringLiteral("lastSyncAfter"), moment(row.lastSyncAfter)}});
    }
    object[QStringLiteral("partners")] = partners;
    object[QStringLiteral("shortcut")] = textOrNull(QDir::toNativeSeparators(written.shortcut));
    return object;
}

QJsonObject refusalObject(const Refused& refusal) {
    // Page 0 means that no one page is at fault and becomes null, as an empty section or key does.
    return {{QStringLiteral("page"),
             refusal.page > 0 ? QJsonValue(refusal.page) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("section"), textOrNull(refusal.section)},
            {QStringLiteral("key"), textOrNull(refusal.key)},
            {QStringLiteral("message"), refusal.message}};
}

// Qt writes no offset for a plain local time in ISO form. Converting to a fixed offset keeps the
// same clock time and adds the offset, such as +02:00, so log lines stay in order when the clocks
// change.
QString now() {
    const QDateTime local = QDateTime::currentDateTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

}  // namespace

QByteArray reportJson(const RunRecord& record) {
    QJsonObject report{
        {QStringLiteral("status"), record.status},
        {QStringLiteral("answersFile"), QDir::toNativeSeparators(record.answersFile)},
        {QStringLiteral("siteFile"), textOrNull(QDir::toNativeSeparators(record.siteFile))},
        {QStringLiteral("dryRun"), record.dryRun}};
    // For other statuses the "written" key is left out altogether, not set to null; "refusal"
    // below likewise appears only when there is one.
    if (record.status == ExitStatus::Written || record.status == ExitStatus::WrittenInPart) {
        report[QStringLiteral("written")] = writtenObject(record.written);
    }
    if (record.refusal) {
        report[QStringLiteral("refusal")] = refusalObject(*record.refusal);
    }
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

// Opening here makes a path that cannot be written fail before there is a report to write.
ReportFile::ReportFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly)) {
        throw UserError(
            //: %1: why, as the system tells it
            QCoreApplication::translate("Answers", "The report file cannot be written: %1")
                .arg(file_.errorString()),
            path);
    }
}

void ReportFile::write(const RunRecord& record) {
    const QByteArray json = reportJson(record);
    // A short write skips the commit, and a commit that fails is reported in the same way.
    if (file_.write(json) != json.size() || !file_.commit()) {
        //: %1: why, as the system tells it
        throw UserError(QCoreApplication::translate("Answers", "The report was not written: %1")
                            .arg(file_.errorString()),
                        file_.fileName());
    }
}

// Append keeps the lines of earlier runs.
RunLog::RunLog(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        //: %1: why, as the system tells it
        throw UserError(QCoreApplication::translate("Answers", "The log file cannot be written: %1")
                            .arg(file_.errorString()),
                        path);
    }
}

void RunLog::line(const QString& answersFile, const QString& siteFile, const QString& text) {
    QString line = now() + u' ' + QDir::toNativeSeparators(answersFile) + QStringLiteral(": ");
    // The site file is unknown until the answers name it, so earlier lines go from the answers
    // file straight to the text.
    if (!siteFile.isEmpty()) {
        line += QDir::toNativeSeparators(siteFile) + QStringLiteral(": ");
    }
    // Written at once, so that the log holds every step even of a run that is ended.
    file_.write((line + text + u'\n').toUtf8());
    file_.flush();
}

}  // namespace Answers
