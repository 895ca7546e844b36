#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// A query the wizard runs against the sales database: its text as the database receives it, the
// table whose rows it returns (so an edited row can be written back), and its bound parameters.
struct SalesQuery {
    QString text;
    QString table;
    QVariantList parameters;
    // Which rows it selects, as the text's Where clause has it; empty: every row of the table.
    QString condition = {};
    // Whether a row may be edited or a field read afresh, which finds the row again by the
    // table's key: only then is the key looked up as the query opens.
    bool findsRowsAgain = true;
    // The fields a step reads of each row, which alone (with the key) are held of the rows read;
    // empty: every field.
    QStringList fieldsKept = {};
};

SalesQuery PackageInfoQuery();
SalesQuery UsersOfSiteQuery(qint32 siteId);
SalesQuery UserByNameQuery(const QString& userName);  // the name is bound, never spliced in
SalesQuery CorporateSiteQuery();
SalesQuery RemoteSitesQuery();
SalesQuery RemoteSitesByLastSyncQuery();
// The partner sites of a database of type `dbType`: every remote site on a master, newest
// LastSync first, and the corporate site on a remote.
SalesQuery partnerSitesQuery(qint16 dbType);

// `query` for a step that only reads the fields of its rows, never edits them nor reads a field
// afresh.
SalesQuery neverEdited(SalesQuery query);

// `query`, its text unchanged, for a step that reads only `fields` of its rows: a step that reads a
// few fields of a wide row copies no others.
SalesQuery keepingFields(SalesQuery query, const QStringList& fields);

// The number of rows `query` selects, as the field "RowCount" of one row.
SalesQuery rowCountOf(const SalesQuery& query);

// `query` with only `fields` of each row, in that order: same rows, same order, same table, for a
// step that reads nothing else of them.
SalesQuery readingOnly(SalesQuery query, const QStringList& fields);
