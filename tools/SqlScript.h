#pragma once

#include <QString>
#include <QStringList>

// Splits an SQL script into statements at each ';' that stands outside quoted text and outside
// "--" comments, which are dropped.
inline QStringList splitSqlStatements(const QString& script) {
    QStringList statements;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (quote.isNull() && c == u'-' && script.mid(i, 2) == QLatin1String("--")) {
            while (i < script.size() && script[i] != u'\n') {
                ++i;
            }
            continue;
        }
        current += c;
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            statements << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) {
        statements << current.trimmed();
    }
    return statements;
}
