#include "prefs/PreferencesText.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <utility>

#include "prefs/LineBeginnings.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString EndLine = QStringLiteral("[End]");
constexpr QChar Nul = QChar(u'\0');

// Only blanks (character 32) are trimmed, and only at the end: tabs and leading blanks carry
// meaning for the program that reads the text.
QStringView withoutTrailingBlanks(QStringView piece) {
    qsizetype end = piece.size();
    while (end > 0 && piece[end - 1] == u' ') {
        --end;
    }
    return piece.first(end);
}

// Where the next CR LF begins, or -1. A search for the CR alone is the fast one, and a CR
// without an LF after it is part of its line.
qsizetype nextLineBreak(QStringView text, qsizetype from) {
    for (qsizetype cr = text.indexOf(u'\r', from); cr >= 0; cr = text.indexOf(u'\r', cr + 1)) {
        if (cr + 1 < text.size() && text[cr + 1] == u'\n') {
            return cr;
        }
    }
    return -1;
}

// Whether the text holds a NUL, a CR without the LF after it, or an LF without the CR before
// it. A CR with its LF makes the pair of flags below equal, so one branch-free pass, which the
// compiler turns into a vector scan, sees every lone one.
bool holdsNulOrLoneLineEnd(QStringView text) {
    if (text.isEmpty()) {
        return false;
    }
    const auto* units = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype last = text.size() - 1;
    unsigned found = (units[0] == u'\n') | (units[last] == u'\r') | (units[last] == 0);
    for (qsizetype i = 0; i < last; ++i) {
        found |= ((units[i] == u'\r') != (units[i + 1] == u'\n')) | (units[i] == 0);
    }
    return found != 0;
}

// The lines of `text` as SeparateCommands takes them, appended to `lines`, when the text holds
// neither a NUL nor a lone CR or LF; false otherwise, with `lines` holding some of them. Every CR
// is then the beginning of a line break, so the pass that looks for lone ones also finds the
// breaks: eight units at a time, the CRs' places taken from one mask.
// Buys the update at 20,000 lines 1.29 to 1.33 times its baseline, against 1.56 to 1.77 with a
// search for each line's CR after the scan.
bool splitIfPlain(QStringView text, QList<QStringView>& lines) {
    if (text.isEmpty()) {
        return true;
    }
    const auto* units = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype last = text.size() - 1;
    qsizetype start = 0;
    // After the "[End]" line, or a CR that directly follows another, the rest is only checked.
    bool taking = true;
    const auto breakAt = [&](qsizetype cr) {
        if (taking && cr >= start) {
            lines << withoutTrailingBlanks(text.sliced(start, cr - start));
            taking = lines.constLast() != EndLine;
            start = cr + LineBreak.size();
        } else {
            taking = false;
        }
    };
    unsigned found = (units[0] == u'\n') | (units[last] == u'\r') | (units[last] == 0);
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i zero = _mm_setzero_si128();
    __m128i lone = zero;
    for (; i + 8 <= last; i += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 1));
        const __m128i isCr = _mm_cmpeq_epi16(here, cr);
        lone = _mm_or_si128(lone, _mm_or_si128(_mm_xor_si128(isCr, _mm_cmpeq_epi16(next, lf)),
                                               _mm_cmpeq_epi16(here, zero)));
        // Two bits a unit; the lower one of each tells its place.
        for (unsigned crs = unsigned(_mm_movemask_epi8(isCr)) & 0x5555u; crs != 0; crs &= crs - 1) {
            breakAt(i + std::countr_zero(crs) / 2);
        }
    }
    found |= unsigned(_mm_movemask_epi8(lone));
#endif
    for (; i < last; ++i) {
        found |= ((units[i] == u'\r') != (units[i + 1] == u'\n')) | (units[i] == 0);
        if (units[i] == u'\r') {
            breakAt(i);
        }
    }
    if (found != 0) {
        return false;
    }
    if (taking && start <= last) {
        lines << withoutTrailingBlanks(text.sliced(start));
    }
    return true;
}

QString headerOf(const QString& section) {
    return QLatin1Char('[') + section + QLatin1Char(']');
}

}  // namespace

void PreferencesText::setSource(const QString& text) {
    source_ = text;
}

const QString& PreferencesText::source() const {
    return source_;
}

QString PreferencesText::Parse(const QString& sSrc, int Element, const QString& Delimiter) {
    QString source = sSrc;
    const qsizetype nul = source.indexOf(Nul);
    if (nul >= 0) {
        source.truncate(nul);
        source += Delimiter;
    }
    qsizetype start = 0;
    if (Element >= 2) {
        qsizetype match = -1;
        for (int search = 1; search < Element; ++search) {
            match = source.indexOf(Delimiter, match + 1);
            if (match < 0) {
                return {};
            }
        }
        start = match + Delimiter.size();
    }
    qsizetype end = source.indexOf(Delimiter, start);
    if (end < 0) {
        end = source.size();
    }
    if (end <= start) {
        return {};
    }
    return withoutTrailingBlanks(QStringView(source).sliced(start, end - start)).toString();
}

// Each line is taken where the previous one ended, so a long text costs no more per line than a
// short one. Most texts hold neither a NUL nor a lone line end: they are split in the pass that
// tells so, and only the others are split again, up to their NUL.
void PreferencesText::SeparateCommands() {
    lines_.clear();
    owned_.clear();
    viewed_ = source_;
    QStringView text(viewed_);
    mayHoldLoneLineEnds_ = !splitIfPlain(text, lines_);
    if (!mayHoldLoneLineEnds_) {
        return;
    }
    lines_.clear();
    const qsizetype nul = text.indexOf(Nul);
    if (nul >= 0) {
        text = text.first(nul);
    }
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lineBreak = nextLineBreak(text, start);
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        const QStringView line = withoutTrailingBlanks(text.sliced(start, end - start));
        lines_ << line;
        if (line == EndLine) {
            return;
        }
        start = end + LineBreak.size();
    }
}

bool PreferencesText::UpdateSettings(const QString& SearchVlu, const QString& NewVlu,
                                     const QString& PrevTab) {
    if (!replaceLinesBeginningWith(SearchVlu, NewVlu)) {
        insertAboveHeader(NewVlu, headerOf(PrevTab));
    }
    return true;
}

namespace {

// Whether no setting can make a line empty or a header of the list's sections, nor change one
// that is: the empty lines and headers then stay as they are, and so does the place where each
// section's missing lines go. (An empty search text begins every header.)
bool keepsEmptyLinesAndHeaders(const QList<PreferencesText::Setting>& settings,
                               const LineBeginnings& searches,
                               const QHash<QStringView, QString>& sectionOfHeader) {
    for (const PreferencesText::Setting& setting : settings) {
        // Only a line that begins with "[" can be a header; most are none.
        if (setting.line.isEmpty() ||
            (setting.line.front() == u'[' && sectionOfHeader.contains(setting.line))) {
            return false;
        }
    }
    for (auto it = sectionOfHeader.keyBegin(); it != sectionOfHeader.keyEnd(); ++it) {
        if (searches.beginsAny(*it)) {
            return false;
        }
    }
    return true;
}

// Where each section's missing lines go: before the empty line directly above the first
// occurrence of its header, or else before that occurrence; later ones go after earlier ones.
QHash<QString, qsizetype> insertionPlaces(const QList<QStringView>& lines,
                                          const QHash<QStringView, QString>& sectionOfHeader) {
    QHash<QString, qsizetype> places;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (!lines[n].startsWith(u'[')) {
            continue;  // no header; most lines are none
        }
        const auto section = sectionOfHeader.constFind(lines[n]);
        if (section != sectionOfHeader.cend() && !places.contains(*section)) {
            places.insert(*section, n > 0 && lines[n - 1].isEmpty() ? n - 1 : n);
        }
    }
    return places;
}

// The lines as cells of text. A replacement makes one new cell, to which the cells of every line
// it changes lead; a line's text is that of the last cell its own leads to. Each cell is listed
// under every search text it begins with when it is made, and one that has been replaced since is
// passed over when the list is taken. So each line and each setting costs a walk along its first
// characters, whatever the other settings are. The lists are chained through one array, so that
// listing a cell allocates nothing of its own.
class Cells {
public:
    // The first cells are `lines`, which must outlive the cells.
    Cells(const QList<QStringView>& lines, const LineBeginnings& searches)
        : searches_(searches),
          lines_(lines),
          next_(lines.size(), -1),
          lastListed_(searches.count(), -1) {
        for (qsizetype cell = 0; cell < lines.size(); ++cell) {
            list(int(cell));
        }
    }

    // A cell of the line of the setting at `index` of the search texts' list.
    int add(const QString& text, qsizetype index) {
        const int cell = int(next_.size());
        added_ << text;
        next_ << -1;
        list(cell, index);
        return cell;
    }

    // Makes every cell now begun by the search text at `index` of the list lead to a new cell of
    // `text`, that setting's line; false, and no cell made, when there is none. The search's list
    // starts afresh.
    bool replaceBegunBy(qsizetype index, const QString& text) {
        int by = -1;
        for (int entry = std::exchange(lastListed_[searches_.number(index)], -1); entry >= 0;
             entry = entries_[entry].previous) {
            const int cell = entries_[entry].cell;
            if (next_[cell] < 0) {
                if (by < 0) {
                    by = add(text, index);
                }
                next_[cell] = by;
            }
        }
        return by >= 0;
    }

    // The last cell `cell` leads to; every cell on the way then leads there at once.
    int last(int cell) {
        int last = cell;
        while (next_[last] >= 0) {
            last = next_[last];
        }
        while (next_[cell] >= 0) {
            cell = std::exchange(next_[cell], last);
        }
        return last;
    }

    QStringView text(int cell) const {
        return cell < lines_.size() ? lines_[cell] : QStringView(added_[cell - lines_.size()]);
    }

    // The texts of the cells made after the lines, which their views show.
    QStringList takeAdded() { return std::move(added_); }

private:
    // A cell listed under a search text, and the entry listed under it before.
    struct Entry {
        int cell;
        int previous;
    };

    void list(int cell, qsizetype index = -1) {
        searches_.forEachBeginning(
            text(cell),
            [&](int number) {
                entries_.append({cell, lastListed_[number]});
                lastListed_[number] = int(entries_.size() - 1);
            },
            index);
    }

    const LineBeginnings& searches_;
    const QList<QStringView>& lines_;
    QStringList added_;      // the cells after the lines
    QList<int> next_;        // by cell: the cell that replaced it, or -1
    QList<int> lastListed_;  // by search text: the entry listed last, or -1
    QList<Entry> entries_;
};

}  // namespace

void PreferencesText::updateSettingsInOrder(const QList<Setting>& settings) {
    QStringList searchTexts;
    searchTexts.reserve(settings.size());
    QSet<QString> sections;
    for (qsizetype n = 0; n < settings.size(); ++n) {
        searchTexts << settings[n].search;
        // Settings of one section mostly come together.
        if (n == 0 || settings[n].section != settings[n - 1].section) {
            sections << settings[n].section;
        }
    }
    // Most settings share a section, so each header is made once.
    QStringList headers;
    QHash<QStringView, QString> sectionOfHeader;
    for (const QString& section : std::as_const(sections)) {
        headers << headerOf(section);
        sectionOfHeader.insert(headers.last(), section);
    }
    const LineBeginnings searches(searchTexts);
    if (!keepsEmptyLinesAndHeaders(settings, searches, sectionOfHeader)) {
        for (const Setting& setting : settings) {
            UpdateSettings(setting.search, setting.line, setting.section);
        }
        return;
    }
    // Found when the first line is to be inserted: on a return to the page every line is there.
    std::optional<QHash<QString, qsizetype>> places;
    Cells cells(lines_, searches);
    // The lines to insert by the line they go before, each place's in the order they were made.
    QMap<qsizetype, QList<int>> insertedAt;
    qsizetype insertedCount = 0;
    // Where the last setting's section inserts, looked up again only where the section changes.
    const QString* section = nullptr;
    QList<int>* insertHere = nullptr;
    for (qsizetype n = 0; n < settings.size(); ++n) {
        if (cells.replaceBegunBy(n, settings[n].line)) {
            continue;
        }
        if (!places) {
            places = insertionPlaces(lines_, sectionOfHeader);
        }
        if (!section || settings[n].section != *section) {
            section = &settings[n].section;
            const auto place = places->constFind(*section);
            insertHere = place == places->cend() ? nullptr : &insertedAt[*place];
        }
        if (insertHere) {
            *insertHere << cells.add(settings[n].line, n);
            ++insertedCount;
        }
    }
    if (insertedAt.isEmpty()) {
        // Each line's last cell is itself or one made since, so the table can be set in place.
        QStringView* table = lines_.data();
        for (qsizetype n = 0; n < lines_.size(); ++n) {
            table[n] = cells.text(cells.last(int(n)));
        }
    } else {
        // The inserted lines go in with one pass over the table.
        QList<QStringView> lines;
        lines.reserve(lines_.size() + insertedCount);
        auto inserted = insertedAt.cbegin();
        for (qsizetype n = 0; n < lines_.size(); ++n) {
            if (inserted != insertedAt.cend() && inserted.key() == n) {
                for (const int cell : *inserted) {
                    lines << cells.text(cells.last(cell));
                }
                ++inserted;
            }
            lines << cells.text(cells.last(int(n)));
        }
        lines_ = std::move(lines);
    }
    owned_.append(cells.takeAdded());
}

bool PreferencesText::replaceLinesBeginningWith(const QString& beginning, const QString& line) {
    bool replaced = false;
    for (QStringView& command : lines_) {
        if (command.startsWith(beginning)) {
            if (!replaced) {
                owned_ << line;
                replaced = true;
            }
            command = owned_.constLast();
        }
    }
    return replaced;
}

// The new line ends the section above the header. An empty line that separates that section
// from the header stays directly above the header, so the new line goes above it. With the
// header first there is no section above, and the new line goes before the header.
void PreferencesText::insertAboveHeader(const QString& line, const QString& header) {
    const qsizetype headerIndex = lines_.indexOf(QStringView(header));
    if (headerIndex < 0) {
        return;
    }
    const bool emptyLineAbove = headerIndex > 0 && lines_[headerIndex - 1].isEmpty();
    owned_ << line;
    lines_.insert(emptyLineAbove ? headerIndex - 1 : headerIndex, owned_.constLast());
}

// A line that the split left as it stands in the text is followed there by its CR LF, and so is
// the next one where it follows at once: such lines are taken as one piece of the text.
bool PreferencesText::viewsSplitText(QStringView line) const {
    const std::less_equal<const QChar*> notAfter;
    return notAfter(viewed_.constData(), line.data()) &&
           notAfter(line.data(), viewed_.constData() + viewed_.size());
}

QList<QStringView> PreferencesText::rebuiltPieces() const {
    const QStringView text(viewed_);
    const auto inText = [this](QStringView line) { return viewsSplitText(line); };
    QList<QStringView> pieces;
    const QChar* runBegin = nullptr;
    const QChar* runEnd = nullptr;
    const auto endRun = [&] {
        if (runBegin != runEnd) {
            pieces << QStringView(runBegin, runEnd);
        }
        runBegin = runEnd = nullptr;
    };
    for (const QStringView line : lines_) {
        if (inText(line)) {
            const qsizetype end = line.data() - text.data() + line.size();
            if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') {
                if (line.data() != runEnd) {
                    endRun();
                    runBegin = line.data();
                }
                runEnd = text.data() + end + LineBreak.size();
                continue;
            }
        }
        endRun();
        pieces << line << LineBreak;
    }
    endRun();
    return pieces;
}

// The kept lines view the split text in its order, so one walk along its line breaks numbers
// them all.
QList<qsizetype> PreferencesText::keptLineNumbers() const {
    const QStringView text(viewed_);
    QList<qsizetype> numbers;
    numbers.reserve(lines_.size());
    qsizetype start = 0;
    qsizetype number = 0;
    for (const QStringView line : lines_) {
        if (!viewsSplitText(line)) {
            numbers << -1;
            continue;
        }
        const qsizetype offset = line.data() - text.data();
        while (start < offset) {
            const qsizetype lineBreak = nextLineBreak(text, start);
            start = lineBreak < 0 ? text.size() : lineBreak + LineBreak.size();
            ++number;
        }
        numbers << number;
    }
    return numbers;
}

void PreferencesText::BuildCommands() {
    const QList<QStringView> pieces = rebuiltPieces();
    qsizetype length = 0;
    for (const QStringView piece : pieces) {
        length += piece.size();
    }
    // Never a null string: an empty table is stored as empty text, not as a missing value.
    QString text(QLatin1StringView(""));
    text.resize(length);
    QChar* end = text.data();
    for (const QStringView piece : pieces) {
        end = std::copy(piece.begin(), piece.end(), end);
    }
    rebuilt_ = text;
}

namespace {

// Where the part that a split reads ends: after the first "[End]" line, or at the end of the text.
qsizetype endOfReadPart(QStringView text) {
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype lineBreak = nextLineBreak(text, start);
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        if (withoutTrailingBlanks(text.sliced(start, end - start)) == EndLine) {
            return end;
        }
        start = end + LineBreak.size();
    }
    return text.size();
}

}  // namespace

bool PreferencesText::mayHoldLoneLineEnds() const {
    return mayHoldLoneLineEnds_;
}

QString PreferencesText::whyNotRewritable(const QString& text) {
    // Most texts hold neither a NUL nor a lone line end anywhere, which one pass tells; only the
    // others need to know where the part that a split reads ends.
    if (!holdsNulOrLoneLineEnd(text)) {
        return {};
    }
    const qsizetype readEnd = endOfReadPart(text);
    const qsizetype nul = text.indexOf(Nul);
    if (nul >= 0 && nul < readEnd && nul + 1 < text.size()) {
        return QCoreApplication::translate(
            "PreferencesText",
            "The stored preferences text holds a NUL character with more text after it, and all "
            "of that would be lost. The text was left exactly as stored.");
    }
    // A lone CR or LF within the lines of a CR LF text is part of its line, as the engine reads
    // it, and stays there.
    if (text.contains(LineBreak)) {
        return {};
    }
    const QStringView checked = QStringView(text).first(nul >= 0 ? qMin(nul, readEnd) : readEnd);
    const qsizetype cr = checked.indexOf(u'\r');
    const qsizetype lf = checked.indexOf(u'\n');
    if (cr >= 0 || lf >= 0) {
        const bool crFirst = cr >= 0 && (lf < 0 || cr < lf);
        return crFirst ? QCoreApplication::translate(
                             "PreferencesText",
                             "The stored preferences text has lines that end in CR alone instead "
                             "of CR LF, so its lines cannot be told apart without losing some. "
                             "The text was left exactly as stored.")
                       : QCoreApplication::translate(
                             "PreferencesText",
                             "The stored preferences text has lines that end in LF alone instead "
                             "of CR LF, so its lines cannot be told apart without losing some. "
                             "The text was left exactly as stored.");
    }
    return {};
}

const QString& PreferencesText::rebuilt() const {
    return rebuilt_;
}

int PreferencesText::CommandCount() const {
    return int(lines_.size());
}

QStringList PreferencesText::Commands() const {
    QStringList commands;
    commands.reserve(lines_.size());
    for (const QStringView line : lines_) {
        commands << line.toString();
    }
    return commands;
}
