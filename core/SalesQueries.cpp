/*
 * Builds the SQL of each step as SalesQuery values, without touching a database. The first
 * functions give whole-row queries; the later ones derive a narrower or counting variant from such
 * a query. Text and condition state the same filter twice and must change together, since
 * SalesDatabase::updateEvery and rowCountOf filter by the condition alone.
 */
#include "core/SalesQueries.h"

#include "core/WizardSettings.h"

SalesQuery PackageInfoQuery() {
    return {QStringLiteral("Select * From quintra"), QStringLiteral("quintra"), {}};
}

SalesQuery UsersOfSiteQuery(qint32 siteId) {
    const QString condition = QStringLiteral("SiteID = ") + QString::number(siteId);
    return {QStringLiteral("Select * From qn_users Where ") + condition,
            QStringLiteral("qn_users"),
            {},
            condition};
}

SalesQuery UserByNameQuery(const QString& userName) {
    return {QStringLiteral("Select * From qn_users Where Name = ?"),
            QStringLiteral("qn_users"),
            {userName},
            QStringLiteral("Name = ?")};
}

SalesQuery CorporateSiteQuery() {
    return {QStringLiteral("Select * From qn_site Where StartingID = 1"),
            QStringLiteral("qn_site"),
            {},
            QStringLiteral("StartingID = 1")};
}

// A row whose StartingID is null is in neither this query nor CorporateSiteQuery, as SQL holds no
// comparison with null to be true.
SalesQuery RemoteSitesQuery() {
    return {QStringLiteral("Select * From qn_site Where StartingID <> 1"),
            QStringLiteral("qn_site"),
            {},
            QStringLiteral("StartingID <> 1")};
}

SalesQuery RemoteSitesByLastSyncQuery() {
    return {QStringLiteral("Select * From qn_site Where StartingID <> 1 ORDER BY LastSync Desc;"),
            QStringLiteral("qn_site"),
            {},
            QStringLiteral("StartingID <> 1")};
}

SalesQuery partnerSitesQuery(qint16 dbType) {
    return dbType == Db::Remote ? CorporateSiteQuery() : RemoteSitesByLastSyncQuery();
}

SalesQuery readingOnly(SalesQuery query, const QStringList& fields) {
    static const QString everyField = QStringLiteral("Select * ");
    Q_ASSERT(query.text.startsWith(everyField, Qt::CaseInsensitive));
    // With the field Name, UsersOfSiteQuery(7) becomes "Select Name From qn_users Where SiteID =
    // 7"; without the star, SalesDatabase::rowIdentity has the key put in front.
    query.text = QStringLiteral("Select ") + fields.join(QStringLiteral(", ")) + u' ' +
                 query.text.mid(everyField.size());
    return query;
}

SalesQuery neverEdited(SalesQuery query) {
    query.findsRowsAgain = false;
    return query;
}

SalesQuery keepingFields(SalesQuery query, const QStringList& fields) {
    query.fieldsKept = fields;
    return query;
}

SalesQuery rowCountOf(const SalesQuery& query) {
    QString text = QStringLiteral("Select count(*) As RowCount From ") + query.table;
    if (!query.condition.isEmpty()) {
        text += QStringLiteral(" Where ") + query.condition;
    }
    // The parameters still fit, as they fill the condition's placeholders; a count is no row of
    // the table, so no key could find it again.
    return neverEdited({text, query.table, query.parameters, query.condition});
}
