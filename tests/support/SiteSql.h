#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// SQL that fills a sales database's package, site and user tables, for fixtures and benchmarks.
// Values become SQL literals; a null QVariant is stored as NULL.

// One row of qn_site.
struct SiteRow {
    qint64 siteId;
    QVariant name;
    QVariant shortName;
    QVariant startingId;
    QVariant lastSync = {};
    QVariant timeStamp = {};
};

// One row of qn_users.
struct UserRow {
    QVariant name;
    QVariant siteId;
    QVariant email = {};
    QVariant preferences = {};
    QVariant timeStamp = {};
};

// A value as an SQL literal: NULL, a number, quoted text (quotes doubled) or a blob.
inline QString sqlLiteral(const QVariant& value) {
    if (value.isNull()) {
        return QStringLiteral("NULL");
    }
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(value.toLongLong());
        case QMetaType::Double:
            return QString::number(value.toDouble(), 'g', 17);
        case QMetaType::QByteArray:
            return QStringLiteral("X'%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
        default:
            return u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    }
}

inline QString insertSql(const QString& table, const QString& columns,
                         const QList<QVariantList>& rows) {
    QStringList values;
    for (const QVariantList& row : rows) {
        QStringList literals;
        for (const QVariant& value : row) {
            literals << sqlLiteral(value);
        }
        values << u'(' + literals.join(QStringLiteral(", ")) + u')';
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3;\n")
        .arg(table, columns, values.join(QStringLiteral(",\n    ")));
}

// The package row: the database's kind ("M" master, "R" remote) and its site.
inline QString packageSql(const QVariant& syncType, const QVariant& siteId) {
    return insertSql(QStringLiteral("quintra"), QStringLiteral("SyncType, SiteID"),
                     {{syncType, siteId}});
}

inline QString sitesSql(const QList<SiteRow>& sites) {
    QList<QVariantList> rows;
    for (const SiteRow& site : sites) {
        rows << QVariantList{site.siteId,     site.name,     site.shortName,
                             site.startingId, site.lastSync, site.timeStamp};
    }
    return insertSql(QStringLiteral("qn_site"),
                     QStringLiteral("SiteID, Name, ShortName, StartingID, LastSync, Time_Stamp"),
                     rows);
}

inline QString usersSql(const QList<UserRow>& users) {
    QList<QVariantList> rows;
    for (const UserRow& user : users) {
        rows << QVariantList{user.name, user.siteId, user.email, user.preferences, user.timeStamp};
    }
    return insertSql(QStringLiteral("qn_users"),
                     QStringLiteral("Name, SiteID, EmailAddress, Preferences, Time_Stamp"), rows);
}

// The corporate site as most fixtures have it.
inline const SiteRow HeadOffice{1, QStringLiteral("Head Office"), QStringLiteral("HQ"), 1, 1.0};

// Remote sites `first` to `last`, site i named "Site i", short name "Si", starting ID i * 1000;
// `lastSync` and `timeStamp` are SQL expressions of i.
inline QString manySitesSql(int first, int last, const QString& lastSync = QStringLiteral("NULL"),
                            const QString& timeStamp = QStringLiteral("NULL")) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
               "INSERT INTO qn_site (SiteID, Name, ShortName, StartingID, LastSync, Time_Stamp) "
               "SELECT i, 'Site ' || i, 'S' || i, i * 1000, %3, %4 FROM n;\n")
        .arg(first)
        .arg(last)
        .arg(lastSync, timeStamp);
}
