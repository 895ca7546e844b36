/*
 * Shows a plain text that can be selected and copied but not edited, wrapping only the stretches
 * that are asked for. The text is cut near multiples of SegmentLength; segment() wraps a stretch
 * on demand and keeps the few used last, and a Line is one such stretch plus an index into its
 * line starts. Painting, hit testing, scrolling and caret moves all step from Line to Line through
 * nextLine and previousLine. The top line, caret and anchor are held as text offsets, so they
 * outlast a new wrapping. Whatever changes the text, wrap width or font must go through
 * forgetLayout, because kept stretches are not checked against them.
 */
#include "wizard/NoteView.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace {

// As a plain text box has it: the text stands this far from the box's sides, and from its top
// while the first line is the top one.
constexpr int Margin = 4;
// Where a stretch of the text ends is looked for this far past its nominal length.
constexpr qsizetype BoundaryReach = 256;
// How many wrapped stretches the box keeps.
constexpr size_t KeptSegments = 4;
// A word is looked for this far around the offset it holds.
constexpr qsizetype WordReach = 128;

// The first boundary of `type` after the start of `window`, if there is one inside it.
std::optional<qsizetype> firstBoundaryIn(QStringView window, QTextBoundaryFinder::BoundaryType type,
                                         bool endsText) {
    QTextBoundaryFinder finder(type, window.data(), window.size());
    const qsizetype found = finder.toNextBoundary();
    // The finder also reports the window's end as a boundary. That counts only where the text ends
    // there too; elsewhere the window merely cut the text off, perhaps in the middle of a word.
    if (found > 0 && (found < window.size() || endsText)) {
        return found;
    }
    return std::nullopt;
}

}  // namespace

NoteView::NoteView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &NoteView::scrollBarAction);
    // Sets the line height and wrap width, which the row arithmetic divides by and compares with,
    // before any event arrives.
    forgetLayout();
}

NoteView::~NoteView() = default;

// The order matters: lastSegment_ is worked out from the new text, and the offsets go back to 0,
// before forgetLayout, which may lay out the top line at once and would otherwise use an offset or
// stretch number of the old text. The old text is held until the end for the accessibility event.
void NoteView::setPlainText(const QString& text) {
    const QString before = text_;
    text_ = text;
    lastSegment_ = findLastSegment();
    top_ = caret_ = anchor_ = 0;
    desiredX_ = -1;
    forgetLayout();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, before, text_);
        QAccessible::updateAccessibility(&event);
    }
}

// Anchor and caret become equal, which leaves nothing selected.
void NoteView::setCursorPosition(int offset) {
    setSelection(offset, offset);
}

void NoteView::setSelection(int anchor, int caret) {
    select(anchor, caret);
}

QString NoteView::selectedText() const {
    return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

// Lays out nothing: the caret goes to the end without scrolling there.
void NoteView::selectAll() {
    const qsizetype before = caret_;
    anchor_ = 0;
    caret_ = text_.size();
    desiredX_ = -1;
    viewport()->update();
    if (caret_ != before) {
        tellCaret();
    }
    tellSelection();
}

void NoteView::copy() const {
    if (selectionStart() != selectionEnd()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

// The entries are enabled for the selection and text of this moment and are not updated later, so
// a new menu is made for each request. The menu is a child of the view; a caller that wants it
// gone sooner has to delete it.
QMenu* NoteView::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    QAction* copying = menu->addAction(tr("&Copy"), this, &NoteView::copy);
    copying->setShortcut(QKeySequence::Copy);
    copying->setEnabled(selectionStart() != selectionEnd());
    menu->addSeparator();
    QAction* selecting = menu->addAction(tr("Select All"), this, &NoteView::selectAll);
    selecting->setShortcut(QKeySequence::SelectAll);
    selecting->setEnabled(!text_.isEmpty());
    return menu;
}

// The line's end leaves out its newline. An offset where a wrapped line ends and the next starts
// gives the next line.
std::pair<int, int> NoteView::lineAround(int offset) {
    const Line line = lineAt(offset);
    return {int(line.start()), int(lineEnd(line))};
}

std::pair<int, int> NoteView::shownRange() {
    Line last = lineAt(top_);
    const int rows =
        std::max(1, int(std::ceil((viewport()->height() - firstRowY()) / lineHeight_)));
    for (int row = 1; row < rows; ++row) {
        const std::optional<Line> next = nextLine(last);
        if (!next) {
            break;
        }
        last = *next;
    }
    return {int(top_), int(lineEnd(last))};
}

// Gives the rectangle in viewport coordinates, or an empty one when the offset is not on a visible
// row. The offset's line is found by comparing start offsets while stepping down from the top
// line.
QRect NoteView::characterRect(int offset) {
    const auto [first, last] = shownRange();
    if (offset < first || offset > last) {
        return {};
    }
    Line line = lineAt(top_);
    const qsizetype wanted = lineAt(offset).start();
    for (int row = 0; firstRowY() + row * lineHeight_ < viewport()->height(); ++row) {
        if (line.start() == wanted) {
            const std::unique_ptr<QTextLayout> layout = lineLayout(line);
            const QTextLine shown = layout->lineAt(0);
            const int at = int(offset - line.start());
            const qreal left = shown.cursorToX(at);
            // At the line's end there is no character to measure, so the rectangle is one unit
            // wide there, like a caret.
            const qreal right = at < shown.textLength() ? shown.cursorToX(at + 1) : left + 1;
            return QRectF(Margin + left, firstRowY() + row * lineHeight_, right - left, lineHeight_)
                .toAlignedRect();
        }
        const std::optional<Line> next = nextLine(line);
        if (!next) {
            break;
        }
        line = *next;
    }
    return {};
}

// A point above the first row counts as on it, and one below the last line gives the end of the
// text. Otherwise the row is reached by stepping from the top line, and only that line is laid out
// again to turn x into an offset.
int NoteView::offsetAt(QPoint point) {
    Line line = lineAt(top_);
    const int row = point.y() < firstRowY() ? 0 : int((point.y() - firstRowY()) / lineHeight_);
    for (int moved = 0; moved < row; ++moved) {
        const std::optional<Line> next = nextLine(line);
        if (!next) {
            return int(lineEnd(line));
        }
        line = *next;
    }
    const std::unique_ptr<QTextLayout> layout = lineLayout(line);
    qsizetype offset = line.start() + layout->lineAt(0).xToCursor(point.x() - Margin);
    // Past the right end xToCursor gives the line's end, which for a wrapped line is the next
    // line's start. Stepping back one keeps the caret on the line that was clicked.
    if (isWrapped(line)) {
        offset = std::min(offset, std::max(line.start(), lineEnd(line) - 1));
    }
    return int(offset);
}

// Counts the lines of the stretches kept now, not of all those wrapped so far.
int NoteView::laidOutLineCount() const {
    qsizetype lines = 0;
    for (const auto& segment : wrapped_) {
        lines += qsizetype(segment->lineStarts.size());
    }
    return int(lines);
}

// Stretch `number` begins at the first paragraph end, else sentence end, else place a line may
// break, within BoundaryReach past `number` times SegmentLength; else just there.
qsizetype NoteView::segmentBoundary(int number) const {
    const qsizetype size = text_.size();
    const qsizetype from = qsizetype(number) * SegmentLength;
    if (number == 0 || from >= size) {
        return std::min(from, size);
    }
    const qsizetype reach = std::min(size, from + BoundaryReach);
    const QStringView window = QStringView(text_).sliced(from, reach - from);
    // The search starts one character early so that a newline just before `from` is found at index
    // 0 and gives `from` itself. A newline 4 characters past `from` is found at index 5, so the
    // stretch begins just after it.
    const qsizetype newline = QStringView(text_).sliced(from - 1, reach - from + 1).indexOf(u'\n');
    if (newline >= 0) {
        return from + newline;
    }
    for (const auto type : {QTextBoundaryFinder::Sentence, QTextBoundaryFinder::Line}) {
        if (const std::optional<qsizetype> found = firstBoundaryIn(window, type, reach == size)) {
            return from + *found;
        }
    }
    // With no boundary in reach the cut is made at the nominal place, moved by one if it would
    // part the two halves of a surrogate pair.
    return text_.at(from).isLowSurrogate() ? from + 1 : from;
}

int NoteView::findLastSegment() const {
    if (text_.isEmpty()) {
        return 0;
    }
    // The nominal last stretch can turn out empty, since its start may move up to the text's end.
    // With SegmentLength L and a text of L + 3 characters whose only newline is its last, stretch
    // 1 would begin at L + 3, so stretch 0 is the last.
    int number = int((text_.size() - 1) / SegmentLength);
    while (number > 0 && segmentBoundary(number) >= text_.size()) {
        --number;
    }
    return number;
}

// Kept stretches are asked first, which saves looking for boundaries. The text's end belongs to
// the last stretch, although an end is otherwise exclusive.
int NoteView::segmentNumberOf(qsizetype offset) const {
    for (const auto& segment : wrapped_) {
        if (offset >= segment->start && (offset < segment->end || segment->end == text_.size())) {
            return segment->number;
        }
    }
    const int number = std::min(int(offset / SegmentLength), lastSegment_);
    // Stretches begin at or after their nominal place, so an offset just past that place may still
    // belong to the one before: if stretch 2 begins 40 past its nominal start, an offset 10 past
    // it is in stretch 1.
    return segmentBoundary(number) > offset ? number - 1 : number;
}

// Keeps the stretches in order of last use, with the newest in front, and drops the one at the
// back when there are too many. Any call may therefore reorder or shorten wrapped_, so iterators
// into it must not be held across one. A Line shares ownership of its stretch and stays usable
// after that stretch is dropped.
std::shared_ptr<const NoteView::Segment> NoteView::segment(int number) {
    const auto kept = std::find_if(wrapped_.begin(), wrapped_.end(), [number](const auto& segment) {
        return segment->number == number;
    });
    if (kept != wrapped_.end()) {
        std::shared_ptr<const Segment> found = *kept;
        wrapped_.erase(kept);
        wrapped_.push_front(found);
        return found;
    }
    std::shared_ptr<const Segment> made = wrap(number);
    // These totals run on since the last forgetLayout and are not lowered when a stretch is
    // dropped; only their quotient is used, as the average line length.
    wrappedChars_ += made->end - made->start;
    wrappedLines_ += qsizetype(made->lineStarts.size());
    wrapped_.push_front(made);
    if (wrapped_.size() > KeptSegments) {
        wrapped_.pop_back();
    }
    return made;
}

// Wraps paragraph by paragraph and records only where lines start. "ab\n\ncd" gives the starts 0,
// 3 and 4, where 3 is the empty line between the two newlines. A stretch that ends inside a
// paragraph ends its last line there as well.
std::shared_ptr<const NoteView::Segment> NoteView::wrap(int number) const {
    auto made = std::make_shared<Segment>();
    made->number = number;
    made->start = segmentBoundary(number);
    const bool last = number == lastSegment_;
    made->end = last ? text_.size() : segmentBoundary(number + 1);
    for (qsizetype at = made->start; at < made->end;) {
        const qsizetype newline = QStringView(text_).sliced(at, made->end - at).indexOf(u'\n');
        const qsizetype paragraphEnd = newline < 0 ? made->end : at + newline;
        wrapParagraph(at, paragraphEnd, made->lineStarts);
        at = newline < 0 ? made->end : paragraphEnd + 1;
    }
    // An empty text, or one that ends a paragraph, shows an empty line last.
    if (last && (text_.isEmpty() || text_.back() == u'\n')) {
        made->lineStarts.push_back(text_.size());
    }
    return made;
}

// An empty paragraph still takes up one line, so its start is recorded without a layout. Otherwise
// the layout sees the paragraph alone, and its line starts are shifted by `start` to become
// offsets in the whole text.
void NoteView::wrapParagraph(qsizetype start, qsizetype end, std::vector<qsizetype>& starts) const {
    if (start == end) {
        starts.push_back(start);
        return;
    }
    QTextLayout layout(text_.sliced(start, end - start), font());
    QTextOption option;
    // A word wider than the box is broken anywhere, as there is no horizontal scrolling to reach
    // the rest of it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth());
        starts.push_back(start + line.textStart());
    }
    layout.endLayout();
}

NoteView::Line NoteView::lineAt(qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    std::shared_ptr<const Segment> found = segment(segmentNumberOf(offset));
    const auto after = std::upper_bound(found->lineStarts.begin(), found->lineStarts.end(), offset);
    const qsizetype index = std::max<qsizetype>(0, after - found->lineStarts.begin() - 1);
    return {std::move(found), index};
}

// Crosses into the next stretch when this one has no more lines, wrapping it if need be. Nothing
// comes back after the text's last line.
std::optional<NoteView::Line> NoteView::nextLine(const Line& line) {
    if (line.index + 1 < qsizetype(line.segment->lineStarts.size())) {
        return Line{line.segment, line.index + 1};
    }
    if (line.segment->number >= lastSegment_) {
        return std::nullopt;
    }
    return Line{segment(line.segment->number + 1), 0};
}

std::optional<NoteView::Line> NoteView::previousLine(const Line& line) {
    if (line.index > 0) {
        return Line{line.segment, line.index - 1};
    }
    if (line.segment->number == 0) {
        return std::nullopt;
    }
    std::shared_ptr<const Segment> before = segment(line.segment->number - 1);
    const qsizetype index = qsizetype(before->lineStarts.size()) - 1;
    return Line{std::move(before), index};
}

// Moves `line` by up to `lines` lines, upwards if negative, and gives the signed number moved. At
// either end of the text it stops short and leaves `line` on the outermost line, which callers use
// to find the first or last page.
int NoteView::walk(Line& line, int lines) {
    int moved = 0;
    while (moved != lines) {
        const std::optional<Line> next = lines > 0 ? nextLine(line) : previousLine(line);
        if (!next) {
            break;
        }
        line = *next;
        moved += lines > 0 ? 1 : -1;
    }
    return moved;
}

// Where the next line starts: the first offset past this one's text and its paragraph end.
qsizetype NoteView::nextStart(const Line& line) const {
    const auto& starts = line.segment->lineStarts;
    return line.index + 1 < qsizetype(starts.size()) ? starts[size_t(line.index + 1)]
                                                     : line.segment->end;
}

qsizetype NoteView::lineEnd(const Line& line) const {
    const qsizetype next = nextStart(line);
    // The test against the line's start is for the empty line after a final newline. In "ab\n"
    // that line starts and ends at 3; without the test the newline at 2 would put its end before
    // its start.
    return next > line.start() && text_.at(next - 1) == u'\n' ? next - 1 : next;
}

// A line the width broke, so that its end is the next line's start.
bool NoteView::isWrapped(const Line& line) const {
    const qsizetype next = nextStart(line);
    return next < text_.size() && next > line.start() && text_.at(next - 1) != u'\n';
}

std::unique_ptr<QTextLayout> NoteView::lineLayout(const Line& line) const {
    auto layout = std::make_unique<QTextLayout>(
        text_.sliced(line.start(), lineEnd(line) - line.start()), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine shown = layout->createLine();
    shown.setLeadingIncluded(true);
    shown.setLineWidth(wrapWidth());
    layout->endLayout();
    return layout;
}

qreal NoteView::wrapWidth() const {
    // Never below 1, so that a box narrower than its margins still gives the layout a usable
    // width.
    return std::max(1, viewport()->width() - 2 * Margin);
}

// Where the top line stands: below the margin at the text's start, else as a plain text box
// scrolled by lines has it, below the text of the line before, out of view.
qreal NoteView::firstRowY() const {
    return top_ == 0 ? Margin : lineHeight_ - std::floor(textHeight_);
}

int NoteView::fullRows() const {
    return std::max(1, int((viewport()->height() - Margin) / lineHeight_));
}

// After a change of text, width or font: nothing wrapped stays, and the top becomes the line
// that holds the top's old offset once the box is shown.
void NoteView::forgetLayout() {
    QTextLayout probe(QStringLiteral("x"), font());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(wrapWidth());
    probe.endLayout();
    lineHeight_ = std::max<qreal>(1, line.height());
    textHeight_ = std::min(lineHeight_, line.naturalTextRect().height());
    layoutWidth_ = wrapWidth();
    // With the stretches gone, the last page's place and the running averages no longer hold
    // either. All are dropped before settleTop, which may begin wrapping anew.
    wrapped_.clear();
    lastPageTop_.reset();
    wrappedChars_ = wrappedLines_ = 0;
    settleTop();
}

// A hidden box lays out nothing.
void NoteView::settleTop() {
    if (isVisible()) {
        setTop(lineAt(top_));
    } else {
        syncScrollBar();
    }
}

// Scrolling ends here. The top is first corrected for the last page, because the scroll bar then
// takes its value from it.
void NoteView::setTop(const Line& line) {
    top_ = line.start();
    keepLastPageFull();
    syncScrollBar();
    viewport()->update();
}

// Never an empty stretch below the last line when the text fills more than the box.
void NoteView::keepLastPageFull() {
    const int rows = fullRows();
    Line last = lineAt(top_);
    if (walk(last, rows - 1) < rows - 1) {
        walk(last, -(rows - 1));
        top_ = std::min(top_, last.start());
    }
}

// The average over the lines wrapped so far, or a guess from the font's average character width
// before there are any.
qreal NoteView::charactersPerLine() const {
    if (wrappedLines_ > 0) {
        return qreal(wrappedChars_) / qreal(wrappedLines_);
    }
    return std::max<qreal>(1, wrapWidth() / QFontMetricsF(font()).averageCharWidth());
}

// The scroll bar counts characters: its value is the top line's first offset. Its range is exact
// once the end has been laid out, else estimated from the lines laid out so far.
void NoteView::syncScrollBar() {
    // Setting the range or value makes the scroll area call scrollContentsBy, which would take a
    // half-updated bar for a scroll by the user. The flag stops that and any nested update.
    if (syncing_) {
        return;
    }
    syncing_ = true;
    const int rows = fullRows();
    const auto last = std::find_if(wrapped_.begin(), wrapped_.end(), [this](const auto& kept) {
        return kept->number == lastSegment_;
    });
    if (!lastPageTop_ && last != wrapped_.end()) {
        // The last page is worked out only if the last stretch is already kept, so this does not
        // wrap the text's end just for the bar. The Line takes its own share of the stretch
        // because walk may change wrapped_.
        Line lastLine{*last, qsizetype((*last)->lineStarts.size()) - 1};
        walk(lastLine, -(rows - 1));
        lastPageTop_ = lastLine.start();
    }
    const qreal perLine = charactersPerLine();
    // For example, 10000 characters at 50 a line and 20 rows put the last page at about 9000.
    const qsizetype estimate = text_.size() - qsizetype(perLine * rows);
    // The maximum is never below the top, or the bar would clamp its value and no longer agree
    // with the view. This also covers an estimate below zero.
    const qsizetype maximum = std::max(top_, lastPageTop_.value_or(estimate));
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, int(maximum));
    bar->setSingleStep(std::max(1, int(perLine)));
    bar->setPageStep(std::max(1, int(perLine * rows)));
    bar->setValue(int(top_));
    syncing_ = false;
}

void NoteView::scrollLines(int lines) {
    Line line = lineAt(top_);
    walk(line, lines);
    setTop(line);
}

// A jump lays out only the stretch it lands in.
void NoteView::scrollToOffset(qsizetype offset) {
    setTop(lineAt(offset));
}

// The bar's steps and pages are lines and pages of lines; a drag jumps to the offset it points
// at, and the wheel over the bar moves its lines.
void NoteView::scrollBarAction(int action) {
    QScrollBar* bar = verticalScrollBar();
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            scrollLines(1);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            scrollLines(-1);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            scrollLines(fullRows());
            break;
        case QAbstractSlider::SliderPageStepSub:
            scrollLines(-fullRows());
            break;
        case QAbstractSlider::SliderToMinimum:
            scrollToOffset(0);
            break;
        case QAbstractSlider::SliderToMaximum:
            // The last line is asked for as the top, and setTop then moves the view up until the
            // last page is full.
            scrollToOffset(text_.size());
            break;
        case QAbstractSlider::SliderMove:
            if (bar->isSliderDown()) {
                // The range may be an estimate: its end is the text's end.
                const int position = bar->sliderPosition();
                scrollToOffset(position >= bar->maximum() ? text_.size() : position);
            } else {
                // The slider was moved without being dragged. The distance becomes whole lines:
                // with a single step of 50, a move of 150 gives 3 lines, and one of 20 still gives
                // 1 in its direction.
                const int delta = bar->sliderPosition() - int(top_);
                const int steps = delta / std::max(1, bar->singleStep());
                scrollLines(steps != 0 ? steps : (delta > 0) - (delta < 0));
            }
            break;
        default:
            return;
    }
    // The bar takes over its slider position as its value once this slot returns, so the position
    // is set to the line that really became the top.
    bar->setSliderPosition(int(top_));
}

// Follows a value that was set on the bar from elsewhere. Values set by syncScrollBar are skipped,
// as the top already matches them.
void NoteView::scrollContentsBy(int, int) {
    const int value = verticalScrollBar()->value();
    if (!syncing_ && value != top_) {
        scrollToOffset(value);
    }
    viewport()->update();
}

// Clamps both ends to the text, then scrolls to the caret and starts its blinking afresh. The old
// caret and selection are noted first, so that accessibility clients hear only of what changed.
void NoteView::select(qsizetype anchor, qsizetype caret) {
    const qsizetype before = caret_;
    const std::pair<int, int> selected{selectionStart(), selectionEnd()};
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    caret_ = std::clamp<qsizetype>(caret, 0, text_.size());
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
    if (caret_ != before) {
        tellCaret();
    }
    if (selected != std::pair{selectionStart(), selectionEnd()}) {
        tellSelection();
    }
}

void NoteView::moveCaret(qsizetype offset, bool selecting) {
    // When selecting, the anchor stays and the selection grows or shrinks at the caret's end;
    // otherwise both ends go to the new offset.
    select(selecting ? anchor_ : offset, offset);
}

// Scrolls no further than needed: a caret above the box makes its line the top one, and a caret
// below makes its line the last full row. Its line is searched for among the full rows only, so
// one cut off at the bottom counts as out of view.
void NoteView::ensureCaretVisible() {
    const Line caretLine = lineAt(caret_);
    if (caretLine.start() < top_) {
        setTop(caretLine);
        return;
    }
    const int rows = fullRows();
    Line shown = lineAt(top_);
    for (int row = 1; row < rows && shown.start() != caretLine.start(); ++row) {
        const std::optional<Line> next = nextLine(shown);
        if (!next) {
            break;
        }
        shown = *next;
    }
    if (shown.start() != caretLine.start()) {
        Line top = caretLine;
        walk(top, -(rows - 1));
        setTop(top);
    }
}

// Up and Down keep the caret where it stood across the lines, as far as each line reaches.
qsizetype NoteView::verticalMove(int lines) {
    Line line = lineAt(caret_);
    // The wanted x is taken at the first vertical move and kept through the following ones, so
    // passing a short line does not lose it. Other caret keys and mouse presses set it to -1,
    // which stands for none.
    if (desiredX_ < 0) {
        desiredX_ = lineLayout(line)->lineAt(0).cursorToX(int(caret_ - line.start()));
    }
    if (walk(line, lines) == 0) {
        return caret_;
    }
    const qsizetype offset = line.start() + lineLayout(line)->lineAt(0).xToCursor(desiredX_);
    // As in offsetAt, the end of a wrapped line would already be the next line's start.
    return isWrapped(line) ? std::min(offset, std::max(line.start(), lineEnd(line) - 1)) : offset;
}

// A wrapped line's end is before the blank it was broken at, so the caret stays on that line.
qsizetype NoteView::lineHomeOrEnd(bool end) {
    const Line line = lineAt(caret_);
    if (!end) {
        return line.start();
    }
    // If "hello world" wraps before "world", the first line ends at 6, which is the second line's
    // start, so End gives 5.
    return isWrapped(line) ? std::max(line.start(), lineEnd(line) - 1) : lineEnd(line);
}

// Steps over both halves of a surrogate pair at once, so the caret does not land between them, and
// stops at the ends of the text.
qsizetype NoteView::characterStep(bool forward) const {
    if (forward) {
        const bool pair = caret_ + 1 < text_.size() && text_.at(caret_).isHighSurrogate() &&
                          text_.at(caret_ + 1).isLowSurrogate();
        return std::min(text_.size(), caret_ + (pair ? 2 : 1));
    }
    const bool pair = caret_ >= 2 && text_.at(caret_ - 1).isLowSurrogate() &&
                      text_.at(caret_ - 2).isHighSurrogate();
    return std::max<qsizetype>(0, caret_ - (pair ? 2 : 1));
}

// Looks only at a window around the offset, so a very long text costs no more than a short one; an
// item reaching beyond the window is cut at its edge. In "one two", offset 5 gives 4 to 7 for a
// word.
std::pair<int, int> NoteView::itemAround(int offset, QTextBoundaryFinder::BoundaryType type) const {
    const qsizetype reach = type == QTextBoundaryFinder::Sentence ? 8 * WordReach : WordReach;
    const qsizetype at = std::clamp<qsizetype>(offset, 0, text_.size());
    const qsizetype from = std::max<qsizetype>(0, at - reach);
    const qsizetype to = std::min(text_.size(), at + reach);
    QTextBoundaryFinder finder(type, text_.constData() + from, to - from);
    finder.setPosition(at - from);
    const qsizetype end = finder.toNextBoundary();
    // Searching for the end moved the finder, so it is put back before the start is looked for. An
    // offset that is itself a boundary begins the item.
    finder.setPosition(at - from);
    const qsizetype start = finder.isAtBoundary() ? at - from : finder.toPreviousBoundary();
    return {int(from + std::max<qsizetype>(0, start)), int(end < 0 ? to : from + end)};
}

// Shows the caret at once, so that it stays visible while it is being moved. The flash time covers
// one on and off cycle, hence the half; if it is not positive, the caret stays lit without a
// timer.
void NoteView::restartBlink() {
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
}

void NoteView::tellCaret() {
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(this, int(caret_));
        QAccessible::updateAccessibility(&event);
    }
}

void NoteView::tellSelection() {
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent event(this, selectionStart(), selectionEnd());
        event.setCursorPosition(int(caret_));
        QAccessible::updateAccessibility(&event);
    }
}

void NoteView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QRect dirty = event->rect();
    Line line = lineAt(top_);
    // The rows are stepped through from the top even when only a lower one needs painting, because
    // a row's line is known only from the one before it.
    for (qreal y = firstRowY(); y < viewport()->height(); y += lineHeight_) {
        if (y + lineHeight_ >= dirty.top() && y <= dirty.bottom()) {
            drawLine(painter, line, y);
        }
        const std::optional<Line> next = nextLine(line);
        if (!next) {
            break;
        }
        line = *next;
    }
}

void NoteView::drawLine(QPainter& painter, const Line& line, qreal y) const {
    const std::unique_ptr<QTextLayout> layout = lineLayout(line);
    const qsizetype start = line.start();
    const qsizetype end = lineEnd(line);
    QList<QTextLayout::FormatRange> selections;
    // The part of the selection that lies on this line, counted from the line's start. The end
    // leaves out the newline, so a selected newline is not highlighted.
    const qsizetype from = std::max<qsizetype>(selectionStart(), start);
    const qsizetype to = std::min<qsizetype>(selectionEnd(), end);
    if (from < to) {
        QTextLayout::FormatRange selected;
        selected.start = int(from - start);
        selected.length = int(to - from);
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections << selected;
    }
    const QPointF at(Margin, y);
    layout->draw(&painter, at, selections);
    // The caret at a wrapped line's end stands at the next line's start.
    const bool holdsCaret =
        caret_ >= start && (caret_ < nextStart(line) || (caret_ == text_.size() && end == caret_));
    if (holdsCaret && caretShown_ && hasFocus()) {
        layout->drawCursor(&painter, at, int(caret_ - start));
    }
}

void NoteView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (wrapWidth() != layoutWidth_) {
        forgetLayout();
    } else {
        // A new height alone keeps the wrapping, but it changes how many rows a page has and so
        // where the last page starts.
        lastPageTop_.reset();
        settleTop();
    }
}

void NoteView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Layout put off while the box was hidden is done now.
    settleTop();
}

void NoteView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forgetLayout();
    }
}

namespace {

enum class Move {
    PreviousCharacter,
    NextCharacter,
    PreviousLine,
    NextLine,
    PreviousPage,
    NextPage,
    LineStart,
    LineEnd,
    TextStart,
    TextEnd
};

// The keys that move the caret, and with it the selection's end.
struct KeyMove {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Move where;
};

constexpr KeyMove KeyMoves[] = {
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::PreviousCharacter},
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::NextCharacter},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::PreviousLine},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::NextLine},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PreviousPage},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::NextPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::TextEnd},
};

}  // namespace

void NoteView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    for (const KeyMove& key : KeyMoves) {
        // A match with the selecting key keeps the anchor, while one with the plain key drops the
        // selection. The first matching row of the table decides.
        const bool selecting = event->matches(key.select);
        if (!selecting && !event->matches(key.move)) {
            continue;
        }
        const int rows = fullRows();
        qsizetype offset = caret_;
        switch (key.where) {
            case Move::PreviousCharacter:
            case Move::NextCharacter:
                offset = characterStep(key.where == Move::NextCharacter);
                break;
            case Move::PreviousLine:
            case Move::NextLine:
                offset = verticalMove(key.where == Move::NextLine ? 1 : -1);
                break;
            case Move::PreviousPage:
            case Move::NextPage:
                // The page moves with the caret, which keeps its place in the box.
                scrollLines(key.where == Move::NextPage ? rows : -rows);
                offset = verticalMove(key.where == Move::NextPage ? rows : -rows);
                break;
            case Move::LineStart:
            case Move::LineEnd:
                offset = lineHomeOrEnd(key.where == Move::LineEnd);
                break;
            case Move::TextStart:
                offset = 0;
                break;
            case Move::TextEnd:
                offset = text_.size();
                break;
        }
        const bool vertical = key.where == Move::PreviousLine || key.where == Move::NextLine ||
                              key.where == Move::PreviousPage || key.where == Move::NextPage;
        if (!vertical) {
            desiredX_ = -1;
        }
        moveCaret(offset, selecting);
        return;
    }
    // Other keys are left for the parent widget, such as those a dialog handles itself.
    event->ignore();
}

void NoteView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    selectingByMouse_ = true;
    desiredX_ = -1;
    // With Shift the anchor stays, so the click extends the selection that is there.
    moveCaret(offsetAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

// A drag above or below the box scrolls it a line at a time.
void NoteView::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingByMouse_ || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    QPoint at = event->position().toPoint();
    if (at.y() < 0) {
        scrollLines(-1);
    } else if (at.y() >= viewport()->height()) {
        scrollLines(1);
    }
    // The point is brought back to the box's edge, so the selection reaches the row that has just
    // scrolled into view.
    at.setY(std::clamp(at.y(), 0, viewport()->height() - 1));
    moveCaret(offsetAt(at), true);
}

void NoteView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selectingByMouse_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    selectingByMouse_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the platform has a separate mouse selection, as X11 does, selected text goes there
    // without touching the ordinary clipboard.
    if (selectionStart() != selectionEnd() && clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void NoteView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const auto [start, end] =
        itemAround(offsetAt(event->position().toPoint()), QTextBoundaryFinder::Word);
    desiredX_ = -1;
    // The caret ends up behind the word. The release of the first click has cleared
    // selectingByMouse_, so moving the mouse with the button still down does not change the
    // selection.
    setSelection(start, end);
}

void NoteView::wheelEvent(QWheelEvent* event) {
    // Small turns from fine wheels or touchpads are added up until they make a notch of 120, and
    // the rest is carried over: three turns of 50 scroll one notch and leave 30. A positive turn
    // scrolls towards the start of the text.
    wheelTurn_ += event->angleDelta().y();
    const int notches = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
    wheelTurn_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) {
        scrollLines(-notches * QApplication::wheelScrollLines());
    }
    // Accepted even when nothing moved, so that a surrounding scroll area does not scroll instead.
    event->accept();
}

void NoteView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup returns while the menu is still open, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void NoteView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void NoteView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    // The caret is drawn only with the focus, so this repaint removes it.
    viewport()->update();
}

void NoteView::timerEvent(QTimerEvent* event) {
    // The base class may run timers of its own, so only the blink timer's events are handled here.
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    viewport()->update();
}
