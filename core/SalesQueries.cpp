#include "core/SalesQueries.h"

SalesQuery PackageInfoQuery() {
    return {QStringLiteral("Select * From quintra"), QStringLiteral("quintra"), {}};
}

SalesQuery UsersOfSiteQuery(qint32 siteId) {
    return {QStringLiteral("Select * From qn_users Where SiteID = ") + QString::number(siteId),
            QStringLiteral("qn_users"),
            {}};
}

SalesQuery UserByNameQuery(const QString& userName) {
    return {QStringLiteral("Select * From qn_users Where Name = ?"),
            QStringLiteral("qn_users"),
            {userName}};
}

SalesQuery CorporateSiteQuery() {
    return {QStringLiteral("Select * From qn_site Where StartingID = 1"),
            QStringLiteral("qn_site"),
            {}};
}

SalesQuery RemoteSitesQuery() {
    return {QStringLiteral("Select * From qn_site Where StartingID <> 1"),
            QStringLiteral("qn_site"),
            {}};
}

SalesQuery RemoteSitesByLastSyncQuery() {
    return {QStringLiteral("Select * From qn_site Where StartingID <> 1 ORDER BY LastSync Desc;"),
            QStringLiteral("qn_site"),
            {}};
}

SalesQuery readingOnly(SalesQuery query, const QStringList& fields) {
    static const QString everyField = QStringLiteral("Select * ");
    Q_ASSERT(query.text.startsWith(everyField, Qt::CaseInsensitive));
    query.text = QStringLiteral("Select ") + fields.join(QStringLiteral(", ")) + u' ' +
                 query.text.mid(everyField.size());
    return query;
}

SalesQuery onlyRead(SalesQuery query) {
    query.findsRowsAgain = false;
    return query;
}
