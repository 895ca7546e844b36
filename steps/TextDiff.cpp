/*
 * Compares two line lists and prints the differences in unified format. editScript searches for
 * the fewest removals and additions, then walks back to recover them in order; unifiedDiff marks
 * the edits near a change, groups neighbouring marked edits into hunks and counts lines on both
 * sides to number them. Removing A from A, B gives the script Removed 0, Same 1.
 */
#include "steps/TextDiff.h"

#include <QList>
#include <algorithm>
#include <vector>

namespace {

enum class Kind { Same, Removed, Added };

struct Edit {
    Kind kind;
    qsizetype line;  // index into `before` (Same, Removed) or `after` (Added)
};

// The shortest edit script (Myers): the furthest reach of each diagonal, round by round; each
// round's reaches are kept to walk the script back from the end.
QList<Edit> editScript(const QStringList& a, const QStringList& b) {
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Diagonal k holds the points with x - y = k and is shifted by offset to index the vector. The
    // spare slot at each end keeps k + 1 valid in round 0 even when both lists are empty.
    const qsizetype offset = n + m + 1;
    std::vector<qsizetype> reach(2 * offset + 1, 0);
    std::vector<std::vector<qsizetype>> rounds;  // round d: reaches of diagonals -d..d before it
    for (qsizetype d = 0; d <= n + m; ++d) {
        rounds.emplace_back(reach.begin() + (offset - d), reach.begin() + (offset + d + 1));
        bool done = false;
        for (qsizetype k = -d; k <= d && !done; k += 2) {
            // A step down adds a line of b, a step right removes one of a; on a tie the removal
            // wins. Only diagonals of the other parity are read, so this round's writes do not
            // disturb them.
            const bool down = k == -d || (k != d && reach[offset + k - 1] < reach[offset + k + 1]);
            qsizetype x = down ? reach[offset + k + 1] : reach[offset + k - 1] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            reach[offset + k] = x;
            done = x >= n && y >= m;
        }
        if (done) {
            break;
        }
    }
    QList<Edit> script;
    qsizetype x = n;
    qsizetype y = m;
    for (qsizetype d = qsizetype(rounds.size()) - 1; d >= 0; --d) {
        const std::vector<qsizetype>& before = rounds[d];
        const auto at = [&](qsizetype k) { return before[k + d]; };
        const qsizetype k = x - y;
        // The same test on the same reaches as the forward search, so the walk back retraces the
        // step really taken.
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const qsizetype previousK = down ? k + 1 : k - 1;
        const qsizetype previousX = d == 0 ? 0 : at(previousK);
        const qsizetype previousY = d == 0 ? 0 : previousX - previousK;
        // Matching lines followed the step, so going backwards they are undone first.
        while (x > previousX && y > previousY) {
            script.append({Kind::Same, --x});
            --y;
        }
        if (d > 0) {
            script.append(down ? Edit{Kind::Added, --y} : Edit{Kind::Removed, --x});
        }
    }
    std::reverse(script.begin(), script.end());
    return script;
}

constexpr qsizetype Context = 3;

// Start counts from 0, the output from 1: start 4 with 2 lines gives 5,2, and start 0 with none
// gives 0,0.
QString range(qsizetype start, qsizetype count) {
    // An empty range names the line before it.
    return QStringLiteral("%1,%2").arg(count == 0 ? start : start + 1).arg(count);
}

}  // namespace

QString unifiedDiff(const QStringList& before, const QStringList& after, const QString& beforeName,
                    const QString& afterName) {
    const QList<Edit> script = editScript(before, after);
    // Each edit is shown when a change stands within the context of it.
    QList<bool> shown(script.size(), false);
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i].kind != Kind::Same) {
            // Changes with up to six unchanged lines between them share a hunk: edits 0 and 7 mark
            // 0 to 3 and 4 to 10, with no gap.
            const qsizetype last = std::min(script.size() - 1, i + Context);
            for (qsizetype j = std::max<qsizetype>(0, i - Context); j <= last; ++j) {
                shown[j] = true;
            }
        }
    }
    QString diff;
    qsizetype beforeLine = 0;
    qsizetype afterLine = 0;
    for (qsizetype i = 0; i < script.size();) {
        if (!shown[i]) {  // only unchanged lines are left out
            ++beforeLine;
            ++afterLine;
            ++i;
            continue;
        }
        QString body;
        qsizetype beforeCount = 0;
        qsizetype afterCount = 0;
        const qsizetype beforeStart = beforeLine;
        const qsizetype afterStart = afterLine;
        for (; i < script.size() && shown[i]; ++i) {
            const Edit& edit = script[i];
            const bool same = edit.kind == Kind::Same;
            const QString& text = edit.kind == Kind::Added ? after[edit.line] : before[edit.line];
            body += (same ? u' ' : edit.kind == Kind::Added ? u'+' : u'-') + text + u'\n';
            beforeCount += edit.kind == Kind::Added ? 0 : 1;
            afterCount += edit.kind == Kind::Removed ? 0 : 1;
        }
        beforeLine += beforeCount;
        afterLine += afterCount;
        // The body is joined on after arg, so a percent sign in a line stays as it is.
        diff += QStringLiteral("@@ -%1 +%2 @@\n")
                    .arg(range(beforeStart, beforeCount), range(afterStart, afterCount)) +
                body;
    }
    if (diff.isEmpty()) {
        return {};
    }
    return QStringLiteral("--- ") + beforeName + QStringLiteral("\n+++ ") + afterName + u'\n' +
           diff;
}
