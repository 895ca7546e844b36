#pragma once

// The sync timestamp the engine and the wizard record moments in: whole days since 30 December
// 1899 plus the minute of the day as a fraction cut to five decimals.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

#include "core/Clock.h"
#include "core/UserError.h"

// A date or time text that reads as neither; text() says which field and why.
class SyncTimestampError : public UserError {
public:
    explicit SyncTimestampError(const QString& text);
};

struct SyncMoment {
    QString dateText;  // "mm/dd/yyyy"
    QString timeText;  // "hh:mmam/pm"
};

std::optional<QDate> readSyncDate(const QString& text);
std::optional<QTime> readSyncTime(const QString& text);

double ToSyncTimestamp(QDate date, QTime time);
// Throws SyncTimestampError when either text reads as neither a date nor a time.
double ToSyncTimestamp(const QString& dateText, const QString& timeText);
double GetTimestamp(const Clock& clock);

// Sync timestamps of a series of clock readings, in local time. Time zones change their offset
// only on whole minutes, so the zone is looked up once for all readings in the same UTC minute;
// a reading already in local time is taken as it stands.
// Buys Finish's reset 1.11 to 1.13 times its baseline, against 3.7 to 4.6 looking up each row.
class LocalStamps {
public:
    double of(const QDateTime& reading);

private:
    qint64 minute_ = 0;                  // the UTC minute the offset was looked up for
    std::optional<qint64> offsetMSecs_;  // local time minus UTC then
};
// A null or missing stamp decodes as 0.
SyncMoment FromSyncTimestamp(const QVariant& stamp);
