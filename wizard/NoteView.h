#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QPainter;

// A read-only box for a long plain text, word-wrapped at its width, that costs time and memory
// in proportion to what it shows, not to the text: it lays out only the lines in view, and finds
// line starts as the user scrolls. The text is cut, for layout only, into stretches of about
// SegmentLength characters at a paragraph, sentence or word end; each stretch wraps on its own,
// so any place of the text is laid out from its stretch's start, whatever was shown before
// (a line that ends a stretch may stop short of the box's width). The scroll bar counts
// characters: a jump lays out only the stretch it lands in.
//
// It reads as a read-only text box: a caret the arrow keys, Home, End, Page Up and Page Down move
// (Ctrl with Home and End to the text's ends), Shift with them selecting; the mouse selects by
// press and drag, a double click a word; Ctrl+A selects all and Ctrl+C copies; its context menu
// has Copy and Select All. Selection and caret are character offsets into the text.
class NoteView : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText)

public:
    // About this many characters are wrapped at a time.
    static constexpr qsizetype SegmentLength = 8192;

    explicit NoteView(QWidget* parent = nullptr);
    ~NoteView() override;

    // Keeps the text as given (shared, not copied) and shows its start; lays out nothing yet.
    void setPlainText(const QString& text);
    QString toPlainText() const { return text_; }

    int cursorPosition() const { return int(caret_); }
    // Moves the caret, without a selection, and scrolls it into view.
    void setCursorPosition(int offset);
    // Selects from `anchor` to `caret` (either order) and scrolls the caret into view.
    void setSelection(int anchor, int caret);
    int selectionStart() const { return int(std::min(anchor_, caret_)); }
    int selectionEnd() const { return int(std::max(anchor_, caret_)); }
    QString selectedText() const;
    void selectAll();
    // The selection onto the clipboard; nothing without one.
    void copy() const;
    // Copy and Select All; the caller owns it.
    QMenu* createStandardContextMenu();

    // The line of text around `offset` as the box wraps it: its first offset and the one past
    // its last character (a paragraph's line end not included).
    std::pair<int, int> lineAround(int offset);
    // The first offset of the top line shown and the end of the last line shown.
    std::pair<int, int> shownRange();
    // Where the character at `offset` is drawn, in viewport coordinates; empty when out of view.
    QRect characterRect(int offset);
    // The offset nearest a point of the viewport.
    int offsetAt(QPoint point);
    // How many lines the box holds laid out: those of the stretches it has wrapped lately.
    int laidOutLineCount() const;
    // The character, word or sentence around `offset`, looked for near it: its first offset
    // and the one past it.
    std::pair<int, int> itemAround(int offset, QTextBoundaryFinder::BoundaryType type) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // One stretch of the text, wrapped: the first offsets of its lines.
    struct Segment {
        int number = 0;
        qsizetype start = 0;
        qsizetype end = 0;
        std::vector<qsizetype> lineStarts;
    };
    // A line: its stretch and its place there.
    struct Line {
        std::shared_ptr<const Segment> segment;
        qsizetype index = 0;
        qsizetype start() const { return segment->lineStarts[size_t(index)]; }
    };

    qsizetype segmentBoundary(int number) const;
    int findLastSegment() const;
    int segmentNumberOf(qsizetype offset) const;
    std::shared_ptr<const Segment> segment(int number);
    std::shared_ptr<const Segment> wrap(int number) const;
    void wrapParagraph(qsizetype start, qsizetype end, std::vector<qsizetype>& starts) const;

    Line lineAt(qsizetype offset);
    std::optional<Line> nextLine(const Line& line);
    std::optional<Line> previousLine(const Line& line);
    // Moves `line` by up to `lines` lines (up where negative); returns how far it moved.
    int walk(Line& line, int lines);
    qsizetype nextStart(const Line& line) const;
    qsizetype lineEnd(const Line& line) const;
    bool isWrapped(const Line& line) const;
    std::unique_ptr<QTextLayout> lineLayout(const Line& line) const;
    void drawLine(QPainter& painter, const Line& line, qreal y) const;

    qreal wrapWidth() const;
    qreal firstRowY() const;
    int fullRows() const;
    qreal charactersPerLine() const;
    void forgetLayout();
    void settleTop();
    void setTop(const Line& line);
    void keepLastPageFull();
    void syncScrollBar();
    void scrollLines(int lines);
    void scrollToOffset(qsizetype offset);
    void scrollBarAction(int action);

    void select(qsizetype anchor, qsizetype caret);
    void moveCaret(qsizetype offset, bool selecting);
    void ensureCaretVisible();
    qsizetype verticalMove(int lines);
    qsizetype lineHomeOrEnd(bool end);
    qsizetype characterStep(bool forward) const;
    void restartBlink();
    void tellCaret();
    void tellSelection();

    QString text_;
    int lastSegment_ = 0;  // the number of the stretch that ends the text
    std::deque<std::shared_ptr<const Segment>> wrapped_;  // the latest used first
    qsizetype wrappedChars_ = 0;  // what has been wrapped at this width, for the estimates
    qsizetype wrappedLines_ = 0;
    std::optional<qsizetype> lastPageTop_;  // the top line's offset with the end in view
    qreal layoutWidth_ = 0;
    qreal lineHeight_ = 0;
    qreal textHeight_ = 0;  // of a line's text, without its leading
    qsizetype top_ = 0;     // the first offset of the top line
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    qreal desiredX_ = -1;  // where Up and Down keep the caret; < 0: where it is
    int wheelTurn_ = 0;    // what the wheel has turned short of a notch
    bool syncing_ = false;
    bool caretShown_ = false;
    bool selectingByMouse_ = false;
    QBasicTimer blink_;
};
