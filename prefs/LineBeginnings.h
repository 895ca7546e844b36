#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QStringView>

// A set of search texts, so that which of them a line begins with is found with few look-ups,
// however many texts there are: the line's first characters are looked up only at the lengths
// of the search texts, and only where the line's first character and its character at that
// length are those of a search text of that length (most search texts end alike, with "=", so
// the first character passes over most lines that begin none).
class LineBeginnings {
public:
    explicit LineBeginnings(const QStringList& searches);

    // The number of the search text at `index` of the list the set was made from; equal texts
    // share one number.
    int number(qsizetype index) const { return numbers_[index]; }
    int count() const { return int(numberOf_.size()); }

    // Calls `found` with the number of every search text that `line` begins with, shortest first.
    template <typename Found>
    void forEachBeginning(QStringView line, Found found) const {
        for (const Length& length : lengths_) {
            if (length.size > line.size()) {
                return;
            }
            if (length.size == 0 || (length.firstUnits.contains(line.front().unicode()) &&
                                     length.lastUnits.contains(line[length.size - 1].unicode()))) {
                if (const auto number = numberOf_.constFind(line.first(length.size));
                    number != numberOf_.cend()) {
                    found(*number);
                }
            }
        }
    }

    bool beginsAny(QStringView line) const {
        bool begun = false;
        forEachBeginning(line, [&begun](int) { begun = true; });
        return begun;
    }

private:
    // One length that search texts have, and the characters they begin and end with.
    struct Length {
        qsizetype size = 0;
        QList<char16_t> firstUnits;
        QList<char16_t> lastUnits;
    };

    QStringList searches_;  // holds the texts that the keys below view
    QHash<QStringView, int> numberOf_;
    QList<Length> lengths_;  // shortest first
    QList<int> numbers_;
};
