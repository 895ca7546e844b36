#include "steps/TextDiff.h"

#include <algorithm>

namespace {

enum class Kind { Same, Removed, Added };

struct Edit {
    Kind kind;
    QStringView text;
};

// The edit script of the changes `kept` tells. Where lines of `before` were removed and lines put
// in their place, equal lines at either end of that stretch are the same line rewritten, as an
// update replacing a line with its own text does.
class Script {
public:
    Script(const QList<QStringView>& before, const QList<QStringView>& after)
        : before_(before), after_(after) {}

    QList<Edit> of(const QList<qsizetype>& kept) {
        qsizetype next = 0;  // the first line of `before` not yet in the script
        QList<qsizetype> added;
        for (qsizetype line = 0; line < after_.size(); ++line) {
            const qsizetype keeps = kept.value(line, -1);
            if (keeps < 0) {
                added << line;
            } else if (before_[keeps] == after_[line]) {
                stretch(next, keeps, added);
                script_.append({Kind::Same, after_[line]});
                next = keeps + 1;
            } else {
                added << line;
                stretch(next, keeps + 1, added);
                next = keeps + 1;
            }
        }
        stretch(next, before_.size(), added);
        return std::move(script_);
    }

private:
    // Lines `from` to `to` of `before` replaced by the lines `added` of `after`; `added` is
    // emptied.
    void stretch(qsizetype from, qsizetype to, QList<qsizetype>& added) {
        qsizetype first = 0;
        qsizetype last = added.size();
        while (from < to && first < last && before_[from] == after_[added[first]]) {
            script_.append({Kind::Same, before_[from++]});
            ++first;
        }
        qsizetype sameAtEnd = 0;
        while (from < to - sameAtEnd && first < last - sameAtEnd &&
               before_[to - sameAtEnd - 1] == after_[added[last - sameAtEnd - 1]]) {
            ++sameAtEnd;
        }
        for (qsizetype line = from; line < to - sameAtEnd; ++line) {
            script_.append({Kind::Removed, before_[line]});
        }
        for (qsizetype n = first; n < last - sameAtEnd; ++n) {
            script_.append({Kind::Added, after_[added[n]]});
        }
        for (qsizetype line = to - sameAtEnd; line < to; ++line) {
            script_.append({Kind::Same, before_[line]});
        }
        added.clear();
    }

    const QList<QStringView>& before_;
    const QList<QStringView>& after_;
    QList<Edit> script_;
};

// The script with each line that holds an LF alone split there, each piece an edit of its own.
QList<Edit> wholeLines(const QList<Edit>& script) {
    QList<Edit> lines;
    lines.reserve(script.size());
    for (const Edit& edit : script) {
        if (!edit.text.contains(u'\n')) {
            lines << edit;
            continue;
        }
        for (const QStringView piece : edit.text.split(u'\n')) {
            lines.append({edit.kind, piece});
        }
    }
    return lines;
}

constexpr qsizetype Context = 3;

// Start counts from 0, the output from 1: start 4 with 2 lines gives 5,2, and start 0 with none
// gives 0,0.
QString range(qsizetype start, qsizetype count) {
    // An empty range names the line before it.
    return QStringLiteral("%1,%2").arg(count == 0 ? start : start + 1).arg(count);
}

QChar mark(Kind kind) {
    switch (kind) {
        case Kind::Same:
            return u' ';
        case Kind::Removed:
            return u'-';
        case Kind::Added:
            break;
    }
    return u'+';
}

}  // namespace

QString unifiedDiff(const QList<QStringView>& before, const QList<QStringView>& after,
                    const QList<qsizetype>& kept, const QString& beforeName,
                    const QString& afterName) {
    const QList<Edit> script = wholeLines(Script(before, after).of(kept));
    // Each edit is shown when a change stands within the context of it.
    QList<bool> shown(script.size(), false);
    qsizetype shownUpTo = 0;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i].kind != Kind::Same) {
            const qsizetype last = std::min(script.size() - 1, i + Context);
            for (qsizetype j = std::max({qsizetype(0), i - Context, shownUpTo}); j <= last; ++j) {
                shown[j] = true;
            }
            shownUpTo = last + 1;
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
            body += mark(edit.kind);
            body += edit.text;
            body += u'\n';
            beforeCount += edit.kind == Kind::Added ? 0 : 1;
            afterCount += edit.kind == Kind::Removed ? 0 : 1;
        }
        beforeLine += beforeCount;
        afterLine += afterCount;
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
