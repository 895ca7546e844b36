#include "prefs/LineBeginnings.h"

#include <algorithm>

LineBeginnings::LineBeginnings(const QStringList& searches) : searches_(searches) {
    numbers_.reserve(searches_.size());
    // Grown as it fills, the table would hash every text again at each growth.
    numberOf_.reserve(searches_.size());
    QHash<qsizetype, QList<char16_t>> lastUnits;
    for (const QString& search : std::as_const(searches_)) {
        auto number = numberOf_.constFind(search);
        if (number == numberOf_.cend()) {
            number = numberOf_.insert(search, int(numberOf_.size()));
            QList<char16_t>& units = lastUnits[search.size()];
            if (!search.isEmpty() && !units.contains(search.back().unicode())) {
                units << search.back().unicode();
            }
        }
        numbers_ << *number;
    }
    for (auto it = lastUnits.cbegin(); it != lastUnits.cend(); ++it) {
        lengths_.append({it.key(), it.value()});
    }
    std::sort(lengths_.begin(), lengths_.end(),
              [](const Length& a, const Length& b) { return a.size < b.size; });
}
