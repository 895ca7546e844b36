#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QStringView>

// A set of search texts, so that which of them a line begins with is found with few look-ups,
// however many texts there are: the line's first characters are looked up only at the lengths
// of the search texts, and only where the line's first character and its character at that
// length are those of a search text of that length (most search texts end alike, with "=", so
// the first character passes over most lines that begin none).
// Buys page 6 on an e-mail master of 2,000 sites 1.16 times its baseline, against 59 trying each.
class LineBeginnings {
public:
    explicit LineBeginnings(const QStringList& searches);

    // The number of the search text at `index` of the list the set was made from; equal texts
    // share one number.
    int number(qsizetype index) const { return numbers_[index]; }
    int count() const { return int(numberOf_.size()); }

    // Calls `found` with the number of every search text that `line` begins with, shortest first.
    // A line that begins with the search text at `index` of the list (-1: none known) is found
    // to begin it without a look-up: in large sets, each look-up misses the caches.
    template <typename Found>
    void forEachBeginning(QStringView line, Found found, qsizetype index = -1) const {
        if (!beginsEveryLine_ && (line.isEmpty() || !firstUnits_.mayHold(line.front()))) {
            return;  // most lines begin with a character that no search text begins with
        }
        const qsizetype knownSize =
            index >= 0 && line.startsWith(searches_[index]) ? searches_[index].size() : -1;
        for (const Length& length : lengths_) {
            if (length.size > line.size()) {
                return;
            }
            if (length.size == knownSize) {
                found(numbers_[index]);
            } else if (length.size == 0 || (length.firstUnits.mayHold(line.front()) &&
                                            length.lastUnits.mayHold(line[length.size - 1]))) {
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
    void addLength(const QString& search);

    // Characters by their code modulo 64: one that was added is always held, a few others too,
    // which only costs the look-up that then finds no text.
    struct Units {
        quint64 bits = 0;
        void add(QChar unit) { bits |= quint64(1) << (unit.unicode() % 64); }
        bool mayHold(QChar unit) const { return (bits >> (unit.unicode() % 64)) & 1; }
    };
    // One length that search texts have, and the characters they begin and end with.
    struct Length {
        qsizetype size = 0;
        Units firstUnits;
        Units lastUnits;
    };

    QStringList searches_;  // holds the texts that the keys below view
    QHash<QStringView, int> numberOf_;
    QList<Length> lengths_;  // shortest first
    QList<int> numbers_;
    Units firstUnits_;              // of every search text but an empty one
    bool beginsEveryLine_ = false;  // an empty search text does
};
