#pragma once

#include <QString>
#include <QStringList>

// The changes from `before` to `after` as a unified diff of their lines: hunks with three lines
// of context, headed "--- `beforeName`" and "+++ `afterName`"; empty text when nothing changed.
// The work grows with the lines times the number of changed lines, so a long text with a few
// changes is quick.
QString unifiedDiff(const QStringList& before, const QStringList& after, const QString& beforeName,
                    const QString& afterName);
