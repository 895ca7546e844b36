#include "wizard/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "wizard/NoteView.h"
#include "wizard/WizardPage.h"

namespace {

// A page is a top-level window of its own; without this a plain widget is exposed as a filler.
// The window's name is its caption.
class PageWindowAccessible : public QAccessibleWidget {
public:
    explicit PageWindowAccessible(QWidget* page) : QAccessibleWidget(page, QAccessible::Window) {}
};

// A combo box named by its accessible name (the label before it, or a name of its own) and
// valued by the entry it shows. Its children are the drop-down list and, when it can be typed
// into, its edit line.
// The entry shown is also the box's own read-only text: the Linux bridge passes no value of a
// combo box on, and a screen reader reads a combo box's text when its list has no selected
// child it can see. That text is read on coming to the box; but nothing the bridge sends when
// the entry changes under the keyboard makes a screen reader speak (it looks for a selected
// child, and the bridge has no selection to give), so the new entry is told as the focus, as a
// menu's item is. It is told once the page has done what the change asks, to be said last,
// after whatever the toolkit tells of the controls the change moved (page 4's folder list).
class PageComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PageComboBoxAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {
        QObject::connect(
            combo, &QComboBox::currentIndexChanged, combo, [combo] { announceEntry(combo); },
            Qt::QueuedConnection);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return shown();
        }
        return QAccessibleWidget::text(kind);
    }

    // The text: the entry shown, read-only, without a caret or a selection of its own.
    QString text(int startOffset, int endOffset) const override {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

    QAccessible::State state() const override {
        QAccessible::State current = QAccessibleWidget::state();
        current.editable = combo()->isEditable();
        current.expandable = true;
        return current;
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> widgets = children();
        return index >= 0 && index < widgets.size()
                   ? QAccessible::queryAccessibleInterface(widgets.at(index))
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(children().indexOf(child->object())) : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    // Only a closed list that has the keyboard: an open one says its entries itself, and an
    // editable box's text is said by its edit line.
    static void announceEntry(QComboBox* combo) {
        const int index = combo->currentIndex();
        if (index < 0 || !combo->hasFocus() || combo->isEditable() || combo->view()->isVisible()) {
            return;
        }
        QAccessibleEvent focus(combo->view(), QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString shown() const { return combo()->currentText(); }

    QList<QWidget*> children() const {
        QList<QWidget*> children{combo()->view()};
        if (QLineEdit* line = combo()->lineEdit()) {
            children << line;
        }
        return children;
    }
};

// A single-line text box as the toolkit exposes it, but for its text attributes: the toolkit's
// own interface gives every offset a run of no characters, and a screen reader that builds the
// line from those runs drops its last character ("03/04/200" for 03/04/2001). The box has no
// attributes, so its whole text is one run. Its events are the toolkit's, sent by the box.
class PageLineEditAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit PageLineEditAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return box()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            box()->setText(text);
            return;
        }
        QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override {
        QAccessible::State current = QAccessibleWidget::state();
        current.editable = true;
        current.readOnly = box()->isReadOnly();
        current.selectableText = true;
        return current;
    }

    // The text interface.
    QString text(int startOffset, int endOffset) const override {
        return startOffset > endOffset ? QString()
                                       : box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index == 0) {
            box()->deselect();
        }
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) {
            box()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset,
                                                      boundary, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset,
                                                          boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset,
                                                         boundary, startOffset, endOffset);
    }
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) {
            return {};
        }
        // The box shows its text scrolled to keep the caret in view: a character stands as far
        // from the caret as the text between them is wide.
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(box()->font());
        const QString shown = box()->text();
        const int left = caret.center().x() -
                         metrics.horizontalAdvance(shown.left(cursorPosition())) +
                         metrics.horizontalAdvance(shown.left(offset));
        const QRect place(left, caret.top(), metrics.horizontalAdvance(character),
                          metrics.height());
        return QRect(box()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { box()->setCursorPosition(startIndex); }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (!box()->isReadOnly()) {
            box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
        }
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

// The note box as a read-only, multi-line text box. Its lines are the box's own, and a
// character, word or sentence is looked for near its offset: nothing asked of it lays out or
// scans the whole note. Its events are sent by the box.
class NoteViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NoteViewAccessible(NoteView* note)
        : QAccessibleWidget(note, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return note()->toPlainText();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State current = QAccessibleWidget::state();
        current.readOnly = true;
        current.multiLine = true;
        current.selectableText = true;
        return current;
    }

    QString text(int startOffset, int endOffset) const override {
        return startOffset > endOffset
                   ? QString()
                   : note()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(note()->toPlainText().size()); }
    int cursorPosition() const override { return note()->cursorPosition(); }
    void setCursorPosition(int position) override { note()->setCursorPosition(position); }
    int selectionCount() const override {
        return note()->selectionStart() == note()->selectionEnd() ? 0 : 1;
    }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && selectionCount() == 1) {
            *startOffset = note()->selectionStart();
            *endOffset = note()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index == 0) {
            note()->setCursorPosition(note()->cursorPosition());
        }
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) {
            note()->setSelection(startOffset, endOffset);
        }
    }
    // The note has no attributes: its whole text is one run.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        const auto [start, end] = around(offset == -2 ? cursorPosition() : offset, boundary);
        return textBetween(start, end, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        const int at = around(offset == -2 ? cursorPosition() : offset, boundary).first;
        if (at <= 0) {
            return textBetween(0, 0, startOffset, endOffset);
        }
        const auto [start, end] = around(at - 1, boundary);
        return textBetween(start, end, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        const int at = around(offset == -2 ? cursorPosition() : offset, boundary).second;
        if (at >= characterCount()) {
            return textBetween(at, at, startOffset, endOffset);
        }
        const auto [start, end] = around(at, boundary);
        return textBetween(start, end, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override {
        const QRect place = note()->characterRect(offset);
        return place.isEmpty()
                   ? QRect()
                   : QRect(note()->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return note()->offsetAt(note()->viewport()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { note()->setCursorPosition(startIndex); }

private:
    NoteView* note() const { return static_cast<NoteView*>(widget()); }

    // The item of `boundary` that holds `offset`: a line as the box wraps it, a paragraph up to
    // its line end, or the whole text.
    std::pair<int, int> around(int offset, QAccessible::TextBoundaryType boundary) const {
        const QString& text = note()->toPlainText();
        const int at = std::clamp(offset, 0, int(text.size()));
        switch (boundary) {
            case QAccessible::CharBoundary:
                return note()->itemAround(at, QTextBoundaryFinder::Grapheme);
            case QAccessible::WordBoundary:
                return note()->itemAround(at, QTextBoundaryFinder::Word);
            case QAccessible::SentenceBoundary:
                return note()->itemAround(at, QTextBoundaryFinder::Sentence);
            case QAccessible::LineBoundary:
                return note()->lineAround(at);
            case QAccessible::ParagraphBoundary: {
                const qsizetype start = at == 0 ? -1 : text.lastIndexOf(u'\n', at - 1);
                const qsizetype end = text.indexOf(u'\n', at);
                return {int(start + 1), int(end < 0 ? text.size() : end + 1)};
            }
            case QAccessible::NoBoundary:
                break;
        }
        return {0, int(text.size())};
    }

    QString textBetween(int start, int end, int* startOffset, int* endOffset) const {
        *startOffset = start;
        *endOffset = end;
        return text(start, end);
    }
};

// A check box or option button whose toggle action works as a click does, so the page's click
// handler runs for a screen reader's toggle just as for the mouse and the keyboard.
class PageToggleAccessible : public QAccessibleWidget {
public:
    explicit PageToggleAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, qobject_cast<QRadioButton*>(button) ? QAccessible::RadioButton
                                                                        : QAccessible::CheckBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty()) {
            return button()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State current = QAccessibleWidget::state();
        current.checkable = true;
        current.checked = button()->isChecked();
        return current;
    }

    QStringList actionNames() const override {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == toggleAction() || actionName == pressAction()) {
            if (button()->isEnabled()) {
                button()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* pageAccessibleFactory(const QString& className, QObject* object) {
    Q_UNUSED(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (qobject_cast<WizardPage*>(widget) && widget->isWindow()) {
        return new PageWindowAccessible(widget);
    }
    // Only the pages' own controls: a dialog's keep the toolkit's ways.
    if (!qobject_cast<WizardPage*>(widget->window())) {
        return nullptr;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return new PageComboBoxAccessible(combo);
    }
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        return new PageLineEditAccessible(box);
    }
    if (auto* note = qobject_cast<NoteView*>(widget)) {
        return new NoteViewAccessible(note);
    }
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        return new PageToggleAccessible(static_cast<QAbstractButton*>(widget));
    }
    return nullptr;
}

}  // namespace

void installPageAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(pageAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
