// Page 6's note box: it shows the note as a plain read-only text box would, wrapped at its width,
// reads as one by keys and mouse, and however long the note lays out only what it shows.
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include "FixtureDb.h"
#include "TestDesktop.h"
#include "WizardHarness.h"
#include "pages/QNSyncSetup6.h"
#include "support/NoteFile.h"
#include "wizard/NoteView.h"

namespace {

const QString Site =
    sitesSql(
        {{1, "Head Office", "HQ", 1, 36954.43819, 1.5}, {3, "Dock", "Dock", 3000001, {}, 3.5}}) +
    usersSql({{"SYNC", 1, "sync@hq.example", crLfLines({"[General]", "[End]"}), 2.5}});

// A note file of at most `bytes` bytes as a note is written: sentences of a few items, split by
// commas and line ends, one in a while quoted.
QByteArray noteOf(qsizetype bytes) {
    const QByteArray lines[] = {
        "Run the engine once by hand, then check its log for the partner sites.\r\n",
        "\"Sites reached by e-mail need the mail client running. \"\r\n",
        "The shortcut starts the engine with the schedule set on these pages. \r\n",
    };
    QByteArray note;
    for (qsizetype line = 0; note.size() + lines[line % 3].size() <= bytes; ++line) {
        note += lines[line % 3];
    }
    return note;
}

// The first offsets of the lines a text box shows, from the first to the last.
QList<int> lineStartsOf(NoteView* note) {
    QList<int> starts;
    const int size = int(note->toPlainText().size());
    for (int offset = 0;;) {
        const auto [start, end] = note->lineAround(offset);
        starts << start;
        if (end >= size) {
            return starts;
        }
        offset = note->toPlainText().at(end) == u'\n' ? end + 1 : end;
    }
}

QList<int> lineStartsOf(QPlainTextEdit* plain) {
    QList<int> starts;
    for (QTextBlock block = plain->document()->firstBlock(); block.isValid();
         block = block.next()) {
        for (int line = 0; line < block.layout()->lineCount(); ++line) {
            starts << block.position() + block.layout()->lineAt(line).textStart();
        }
    }
    return starts;
}

// A point on the left half of the character at `offset`, where a click puts the caret before it.
QPoint before(NoteView* note, int offset) {
    const QRect place = note->characterRect(offset);
    return {place.left() + 1, place.center().y()};
}

void sendWheel(NoteView* note, int notches) {
    const QPointF at = note->viewport()->rect().center();
    QWheelEvent wheel(at, note->viewport()->mapToGlobal(at), {},
                      {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(note->viewport(), &wheel);
}

}  // namespace

class NoteViewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString noteFile_;
    std::unique_ptr<FixtureDb> db_;

    static WizardFlow::PageMakers pages(const QString& noteFile) {
        WizardFlow::PageMakers makers = wizardPages();
        makers[5].make = [noteFile](const WizardContext& context) {
            return new QNSyncSetup6(context, noteFile);
        };
        return makers;
    }

    void writeNote(const QByteArray& bytes) {
        QFile file(noteFile_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Page 6 shown with the note written last; its note box, with the keyboard.
    NoteView* arrive(WizardHarness& harness) {
        harness.setAsPagesLeaveThem(db_->path(), Db::Remote, Via::Network);
        harness.flow.next(5);
        WizardPage* page = harness.flow.current();
        if (!page || page->number() != 6 || !QTest::qWaitForWindowActive(page)) {
            return nullptr;
        }
        auto* note = harness.control<NoteView>(6, QStringLiteral("Text3"));
        if (note) {
            note->setFocus(Qt::TabFocusReason);
        }
        return note;
    }

private slots:
    void initTestCase();
    void init();
    void showsTheNoteAsAPlainBoxWrapsIt_data();
    void showsTheNoteAsAPlainBoxWrapsIt();
    void endShowsTheLastWords_data();
    void endShowsTheLastWords();
    void linesDoNotDependOnTheWayThere();
    void pagesMoveTheCaretAndTheView();
    void selectAllCopiesTheWholeNote();
    void dragSelectsAndCopiesWhatItCovers();
    void contextMenuCopiesAndSelectsAll();
    void emptyNoteShowsAnEmptyBox();
    void drawsWithThePalettesRoles();
};

void NoteViewTest::initTestCase() {
    QVERIFY(dir_.isValid());
    useTestDesktop(dir_.path(), dir_.filePath(QStringLiteral("desktop")));
    noteFile_ = dir_.filePath(QStringLiteral("Notice.txt"));
    db_ = std::make_unique<FixtureDb>(dir_.filePath(QStringLiteral("site.qnd")), Site);
}

void NoteViewTest::init() {
    writeNote(noteOf(4000));
}

void NoteViewTest::showsTheNoteAsAPlainBoxWrapsIt_data() {
    QTest::addColumn<int>("width");  // 0: as the page lays the box out
    QTest::newRow("as laid out") << 0;
    QTest::newRow("narrower") << 180;
    QTest::newRow("wider") << 560;
}

// Resized, the box wraps the note again at its new width, line for line as a plain text box of
// the same size and font does.
void NoteViewTest::showsTheNoteAsAPlainBoxWrapsIt() {
    QFETCH(int, width);
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    QCOMPARE(note->property("plainText").toString(), readNoteFile(noteFile_));
    const QList<int> asLaidOut = lineStartsOf(note);
    if (width != 0) {
        note->resize(width, note->height());
    }
    QPlainTextEdit plain(note->parentWidget());
    plain.setReadOnly(true);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.setGeometry(note->geometry());
    plain.setFont(note->font());
    plain.setPlainText(note->toPlainText());
    plain.show();
    QCOMPARE(plain.viewport()->width(), note->viewport()->width());
    plain.document()->documentLayout()->documentSize();  // lays the whole text out

    const QList<int> starts = lineStartsOf(note);
    QCOMPARE(starts, lineStartsOf(&plain));
    QVERIFY(starts.size() > 20);
    QCOMPARE(starts == asLaidOut, width == 0);
    QCOMPARE(note->shownRange().first, 0);
}

void NoteViewTest::endShowsTheLastWords_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<qsizetype>("bytes");
    QTest::newRow("Ctrl+End") << "keys" << NoteFileLimit;
    QTest::newRow("the scroll bar dragged to its end") << "drag" << NoteFileLimit;
    QTest::newRow("the scroll bar's end") << "bar" << NoteFileLimit;
    // The note then ends in an empty line and the line that says it was cut.
    QTest::newRow("Ctrl+End, a note cut at the limit") << "keys" << 2 * NoteFileLimit;
}

// However the end is reached, the last words show at the bottom, and of a note of 1 MiB, of some
// 17,000 lines, the box has laid out no more than a few stretches' lines.
void NoteViewTest::endShowsTheLastWords() {
    QFETCH(QString, way);
    QFETCH(qsizetype, bytes);
    writeNote(noteOf(bytes));
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    const QString text = note->toPlainText();
    QCOMPARE(text, readNoteFile(noteFile_));
    QVERIFY(text.size() > 900'000);
    QVERIFY(note->laidOutLineCount() < 1000);
    QVERIFY(note->shownRange().second < 1000);

    QScrollBar* bar = note->verticalScrollBar();
    if (way == "keys") {
        QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(note->cursorPosition(), text.size());
    } else if (way == "drag") {
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        bar->setSliderDown(false);
    } else {
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    }

    const auto [first, last] = note->shownRange();
    QCOMPARE(last, text.size());
    QVERIFY(text.size() - first < 1000);
    const QString lastWords = text.right(20).trimmed();
    QVERIFY(text.mid(first).contains(lastWords));
    QCOMPARE(bar->value(), first);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(note->laidOutLineCount() < 1000);
    // The last line is drawn whole: a line below it would start past the end.
    QVERIFY(!note->characterRect(text.size() - 1).isEmpty());
    QVERIFY(note->characterRect(text.size() - 1).bottom() < note->viewport()->height());
}

// A line is the same however it was reached: the lines on from a place the scroll bar jumped to
// are those the Up key meets coming back from further on, once the box has forgotten them all.
void NoteViewTest::linesDoNotDependOnTheWayThere() {
    writeNote(noteOf(NoteFileLimit));
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    // Across a stretch's end, from about a stretch before the middle.
    const int from = int(note->toPlainText().size() / 2 - 3 * NoteView::SegmentLength / 2);
    const int to = from + 2 * int(NoteView::SegmentLength);
    QScrollBar* bar = note->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(from);
    bar->setSliderDown(false);
    QList<int> jumped;
    for (int offset = note->shownRange().first; offset <= to;
         offset = note->lineAround(offset).second) {
        jumped << note->lineAround(offset).first;
    }
    QCOMPARE(jumped.first(), note->shownRange().first);

    const int width = note->width();
    note->resize(width / 2, note->height());
    note->resize(width, note->height());
    note->setCursorPosition(to);
    QList<int> walked;
    while (note->cursorPosition() >= jumped.first()) {
        walked.prepend(note->lineAround(note->cursorPosition()).first);
        QTest::keyClick(note, Qt::Key_Up);
    }
    QCOMPARE(walked, jumped);
    QVERIFY(note->laidOutLineCount() < 1000);
}

// Page Down moves the caret and the view by the lines the box shows; Up, Down and the wheel move
// by lines, and Page Up and Ctrl+Home come back to the start.
void NoteViewTest::pagesMoveTheCaretAndTheView() {
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    const QList<int> starts = lineStartsOf(note);
    const auto [top, bottom] = note->shownRange();
    const int rows = int(starts.indexOf(note->lineAround(bottom).first));
    QVERIFY(rows > 3);

    QTest::keyClick(note, Qt::Key_PageDown);
    const int pageTop = note->shownRange().first;
    QVERIFY(pageTop > top && pageTop <= bottom);
    QCOMPARE(note->lineAround(note->cursorPosition()).first, pageTop);
    QTest::keyClick(note, Qt::Key_Down);
    QCOMPARE(note->lineAround(note->cursorPosition()).first,
             starts.at(starts.indexOf(pageTop) + 1));
    sendWheel(note, -1);
    QCOMPARE(note->shownRange().first,
             starts.at(starts.indexOf(pageTop) + QApplication::wheelScrollLines()));
    sendWheel(note, 1);
    QCOMPARE(note->shownRange().first, pageTop);
    QTest::keyClick(note, Qt::Key_PageUp);
    QCOMPARE(note->shownRange().first, 0);
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(note, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(note->cursorPosition(), 0);
    QCOMPARE(note->shownRange().first, 0);
    QCOMPARE(note->verticalScrollBar()->value(), 0);
}

void NoteViewTest::selectAllCopiesTheWholeNote() {
    writeNote(noteOf(NoteFileLimit));
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(note, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(note, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), readNoteFile(noteFile_));
    QVERIFY(note->laidOutLineCount() < 1000);
}

// From before one character to before another on a later line: the characters between are
// selected, and copied.
void NoteViewTest::dragSelectsAndCopiesWhatItCovers() {
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    const QList<int> starts = lineStartsOf(note);
    const int from = starts.at(1) + 4;
    const int to = starts.at(3) + 7;
    QTest::mousePress(note->viewport(), Qt::LeftButton, {}, before(note, from));
    QTest::mouseMove(note->viewport(), before(note, to));
    QTest::mouseRelease(note->viewport(), Qt::LeftButton, {}, before(note, to));
    QCOMPARE(note->selectionStart(), from);
    QCOMPARE(note->selectionEnd(), to);
    QTest::keyClick(note, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), note->toPlainText().mid(from, to - from));

    QTest::mouseDClick(note->viewport(), Qt::LeftButton, {}, before(note, 1));
    QCOMPARE(note->selectedText(), QStringLiteral("Run"));
}

void NoteViewTest::contextMenuCopiesAndSelectsAll() {
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    const std::unique_ptr<QMenu> menu(note->createStandardContextMenu());
    QList<QAction*> actions = menu->actions();
    actions.removeIf([](const QAction* action) { return action->isSeparator(); });
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("&Copy"));
    QVERIFY(!actions.at(0)->isEnabled());
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Select All"));
    actions.at(1)->trigger();
    QCOMPARE(note->selectedText(), note->toPlainText());
    const std::unique_ptr<QMenu> selected(note->createStandardContextMenu());
    QAction* copy = selected->actions().at(0);
    QVERIFY(copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), note->toPlainText());
}

void NoteViewTest::emptyNoteShowsAnEmptyBox() {
    writeNote({});
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    QCOMPARE(note->toPlainText(), QString());
    QCOMPARE(note->shownRange(), std::pair(0, 0));
    QCOMPARE(note->verticalScrollBar()->maximum(), 0);
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(note, Qt::Key_PageDown);
    QCOMPARE(note->cursorPosition(), 0);
    note->clearFocus();  // no caret
    const QImage shown = note->viewport()->grab().toImage();
    const QRgb base = note->palette().color(QPalette::Base).rgb();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            QCOMPARE(shown.pixel(x, y), base);
        }
    }
}

// Under any palette the text is drawn in Text on Base, and what is selected in HighlightedText
// on Highlight.
void NoteViewTest::drawsWithThePalettesRoles() {
    WizardHarness harness(pages(noteFile_));
    NoteView* note = arrive(harness);
    QVERIFY(note);
    QPalette dark = note->palette();
    dark.setColor(QPalette::Base, QColor(20, 20, 40));
    dark.setColor(QPalette::Text, QColor(250, 250, 0));
    dark.setColor(QPalette::Highlight, QColor(200, 0, 0));
    dark.setColor(QPalette::HighlightedText, QColor(0, 250, 0));
    note->setPalette(dark);
    note->clearFocus();
    const QList<int> starts = lineStartsOf(note);
    note->setSelection(starts.at(1), starts.at(2));

    const QImage shown = note->viewport()->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            ++counts[shown.pixel(x, y)];
        }
    }
    for (const QPalette::ColorRole role :
         {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText}) {
        QVERIFY2(counts.value(dark.color(role).rgb()) > 20, qPrintable(dark.color(role).name()));
    }
    // The selection is the second line's: its band holds no Base.
    const QRect second = note->characterRect(starts.at(1) + 1);
    QVERIFY(!second.isEmpty());
    for (int x = second.left(); x < second.left() + 40; ++x) {
        QVERIFY(shown.pixel(x, second.center().y()) != dark.color(QPalette::Base).rgb());
    }
}

QTEST_MAIN(NoteViewTest)
#include "test_note_view.moc"
