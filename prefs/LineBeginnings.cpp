#include "prefs/LineBeginnings.h"

#include <algorithm>

LineBeginnings::LineBeginnings(const QStringList& searches) : searches_(searches) {
    numbers_.reserve(searches_.size());
    // Grown as it fills, the table would hash every text again at each growth.
    numberOf_.reserve(searches_.size());
    for (const QString& search : std::as_const(searches_)) {
        const qsizetype known = numberOf_.size();
        int& number = numberOf_[search];  // one look-up, which adds a text not yet known
        if (numberOf_.size() != known) {
            number = int(known);
            addLength(search);
        }
        numbers_ << number;
    }
    std::sort(lengths_.begin(), lengths_.end(),
              [](const Length& a, const Length& b) { return a.size < b.size; });
}

// Texts of one length mostly come together, and there are few lengths.
void LineBeginnings::addLength(const QString& search) {
    auto length = std::find_if(lengths_.rbegin(), lengths_.rend(),
                               [&search](const Length& l) { return l.size == search.size(); });
    if (length == lengths_.rend()) {
        lengths_.append({search.size(), {}, {}});
        length = lengths_.rbegin();
    }
    if (search.isEmpty()) {
        beginsEveryLine_ = true;
        return;
    }
    length->firstUnits.add(search.front());
    length->lastUnits.add(search.back());
    firstUnits_.add(search.front());
}
