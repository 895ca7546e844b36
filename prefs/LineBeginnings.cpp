#include "prefs/LineBeginnings.h"

#include <algorithm>

namespace {

void addOnce(QList<char16_t>& units, char16_t unit) {
    if (!units.contains(unit)) {
        units << unit;
    }
}

}  // namespace

LineBeginnings::LineBeginnings(const QStringList& searches) : searches_(searches) {
    numbers_.reserve(searches_.size());
    // Grown as it fills, the table would hash every text again at each growth.
    numberOf_.reserve(searches_.size());
    QHash<qsizetype, Length> lengthOf;
    for (const QString& search : std::as_const(searches_)) {
        auto number = numberOf_.constFind(search);
        if (number == numberOf_.cend()) {
            number = numberOf_.insert(search, int(numberOf_.size()));
            Length& length = lengthOf[search.size()];
            length.size = search.size();
            if (!search.isEmpty()) {
                addOnce(length.firstUnits, search.front().unicode());
                addOnce(length.lastUnits, search.back().unicode());
            }
        }
        numbers_ << *number;
    }
    lengths_ = lengthOf.values();
    std::sort(lengths_.begin(), lengths_.end(),
              [](const Length& a, const Length& b) { return a.size < b.size; });
}
