#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The changes from `before` to `after` as a unified diff of their lines: hunks with three lines
// of context, headed "--- `beforeName`" and "+++ `afterName`"; empty text when nothing changed.
// The changes are those that made `after`: `kept` gives for each line of `after` the number of
// the line of `before` it keeps (0 for the first), or -1 for a line put there; kept lines are in
// order, and one that differs from the line it keeps is shown as changed. A line that holds an
// LF alone is shown as the lines that the LF makes, each with its mark, so that the diff stays
// one of whole lines. Time and memory grow with the lines, not with the changes.
QString unifiedDiff(const QList<QStringView>& before, const QList<QStringView>& after,
                    const QList<qsizetype>& kept, const QString& beforeName,
                    const QString& afterName);
