#include "wizard/Controls.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>
#include <optional>

#include "wizard/EntryAnnouncement.h"
#include "wizard/NoteView.h"

namespace {

// Taller than this, a caption is laid out on more than one line.
constexpr int SingleLineTwips = 300;

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Enter (Return or the keypad's Enter) presses a focused button as Space does: down on the key
// press, clicked on its release. Auto-repeat never clicks, so holding the key cannot run on
// through the pages, and a release whose press began elsewhere finds the button up.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!isEnterKey(event)) {
            QPushButton::keyPressEvent(event);
            return;
        }
        if (!event->isAutoRepeat()) {
            setDown(true);
        }
        event->accept();
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        if (!isEnterKey(event)) {
            QPushButton::keyReleaseEvent(event);
            return;
        }
        if (!event->isAutoRepeat() && isDown()) {
            setDown(false);
            click();
        }
        event->accept();
    }
};

// A single-line text box that an empty one's Tab leaves as it is: the toolkit selects a box's
// text when Tab reaches it, and telling a screen reader of that selection and the caret comes
// before telling it of the focus; a screen reader that follows the caret into the box then
// takes the box as reached already and never names it. An empty box has nothing to select.
class TextBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (text().isEmpty()) {
            QFocusEvent entered(QEvent::FocusIn, Qt::OtherFocusReason);
            QLineEdit::focusInEvent(&entered);
            return;
        }
        QLineEdit::focusInEvent(event);
    }
};

bool isNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

// A list box whose arrow keys choose the entry they land on, as a click does. Taking the focus
// from the keyboard marks an entry current without choosing it: the chosen one, or else the one
// already current, or else the first; a screen reader then says that entry, and the arrows move
// from it. In a list of one entry the arrows cannot move, so they choose the current entry.
class ListBox : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QListWidget::focusInEvent(event);
        if (event->reason() == Qt::MouseFocusReason || count() == 0) {
            return;  // the click itself chooses
        }
        const QList<QListWidgetItem*> chosen = selectedItems();
        if (!chosen.isEmpty()) {
            setCurrentItem(chosen.constFirst(), QItemSelectionModel::NoUpdate);
        } else if (!currentItem()) {
            setCurrentRow(0, QItemSelectionModel::NoUpdate);
        }
        // The toolkit says the list itself has the focus after this; the entry is said after it.
        QMetaObject::invokeMethod(
            this, [this] { announceCurrentEntry(this); }, Qt::QueuedConnection);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QListWidgetItem* before = currentItem();
        QListWidget::keyPressEvent(event);
        QListWidgetItem* current = currentItem();
        if (isNavigationKey(event->key()) && current && !current->isSelected()) {
            setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
            if (current == before) {
                announceCurrentEntry(this);  // the list said nothing: the arrows could not move
            }
        }
    }
};

// Boxes take their accessible name from the label before them; they show content, not a caption.
bool isBox(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
        case ControlKind::NoteBox:
        case ControlKind::ListBox:
        case ControlKind::DropDownList:
        case ControlKind::EditableCombo:
        case ControlKind::Custom:
            return true;
        default:
            return false;
    }
}

QWidget* makeWidget(const ControlSpec& spec, QWidget* parent) {
    switch (spec.kind) {
        case ControlKind::Frame:
            return new QGroupBox(spec.caption, parent);
        case ControlKind::Label: {
            auto* label = new QLabel(spec.caption, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(spec.height > SingleLineTwips);
            return label;
        }
        case ControlKind::TextBox:
            return new TextBox(spec.caption, parent);
        case ControlKind::NoteBox: {
            // Lays out only the lines it shows: a note of 1 MiB comes up in a thirtieth of a plain
            // box's time and a quarter of its heap. A caret the arrow keys move, so the note can
            // be read line by line.
            auto* box = new NoteView(parent);
            box->setPlainText(spec.caption);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            return box;
        }
        case ControlKind::CheckBox:
            if (spec.height > SingleLineTwips) {
                return new WrapCheckBox(spec.caption, parent);
            }
            return new QCheckBox(spec.caption, parent);
        case ControlKind::OptionButton:
            return new QRadioButton(spec.caption, parent);
        case ControlKind::Button:
            return new PushButton(spec.caption, parent);
        case ControlKind::ListBox: {
            auto* list = new ListBox(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            return list;
        }
        case ControlKind::DropDownList: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            return combo;
        }
        case ControlKind::EditableCombo: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCurrentText(spec.caption);
            return combo;
        }
        case ControlKind::Custom:
            Q_ASSERT(spec.make);
            return spec.make(parent);
    }
    return nullptr;
}

}  // namespace

// A caption's blanks at its ends are layout: its words are translated without them, and the
// blanks stand around the translation as they stand around the English.
QString translatedCaption(const char* context, const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).isSpace()) {
        ++begin;
    }
    while (end > begin && text.at(end - 1).isSpace()) {
        --end;
    }
    if (begin == end) {
        return text;
    }
    const QByteArray words = text.mid(begin, end - begin).toUtf8();
    return text.left(begin) + QCoreApplication::translate(context, words.constData()) +
           text.mid(end);
}

namespace {

// The declaration with the texts the user reads in the user's language; a box's initial content
// is data, not a caption.
ControlSpec translated(const ControlSpec& declared, const char* context) {
    ControlSpec spec = declared;
    if (!isBox(spec.kind)) {
        spec.caption = translatedCaption(context, spec.caption);
    }
    spec.accessibleName = translatedCaption(context, spec.accessibleName);
    spec.accessibleDescription = translatedCaption(context, spec.accessibleDescription);
    return spec;
}

QWidget* containerOf(QWidget* page, const ControlSpec& spec) {
    if (spec.frame.isEmpty()) {
        return page;
    }
    auto* frame = page->findChild<QWidget*>(spec.frame);
    Q_ASSERT_X(frame, "BuildControls", "a frame must be declared before its controls");
    return frame;
}

}  // namespace

int Twips::toPixels(int twips, double dotsPerInch) {
    return int(std::lround(twips * dotsPerInch / PerInch));
}

QSize Twips::toPixels(QSize twips, double dotsPerInchX, double dotsPerInchY) {
    return {toPixels(twips.width(), dotsPerInchX), toPixels(twips.height(), dotsPerInchY)};
}

namespace {

std::optional<QFont>& chosenPageFont() {
    static std::optional<QFont> font;
    return font;
}

}  // namespace

QStringList preferredPageFamilies() {
    // The pages' own face first, then free faces made to its narrow metrics.
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
            QStringLiteral("Arimo"),         QStringLiteral("Arial"),
            QStringLiteral("Nimbus Sans"),   QStringLiteral("FreeSans")};
}

QFont pageFont() {
    if (chosenPageFont()) {
        return *chosenPageFont();
    }
    // Resolved once: a family the system lacks would otherwise be looked for again for every
    // control of every page.
    static const QFont font = [] {
        QFont first;
        first.setStyleHint(QFont::SansSerif);
        for (const QString& family : preferredPageFamilies()) {
            if (QFontDatabase::hasFamily(family)) {
                first.setFamily(family);
                break;
            }
        }
        first.setPointSizeF(8.25);
        first.setBold(true);
        return first;
    }();
    return font;
}

void setPageFont(const QFont& font) {
    chosenPageFont() = font;
}

void buildControls(QWidget* page, std::span<const ControlSpec> controls, double dotsPerInchX,
                   double dotsPerInchY) {
    // A text box lays out its text once in the program's font before it takes the page's; where
    // the program's font is the system's generic face, that costs a font search and a face no
    // page shows (a millisecond at start). The page's font is the program's while its controls
    // are made, so that layout finds the page's face loaded already.
    const QFont programFont = QGuiApplication::font();
    QGuiApplication::setFont(page->font());
    const auto restoreProgramFont = qScopeGuard([&] { QGuiApplication::setFont(programFont); });
    const QByteArray context = page->objectName().toUtf8();
    QWidget* previousInTabOrder = nullptr;
    QLabel* labelBefore = nullptr;
    for (const ControlSpec& declared : controls) {
        const ControlSpec spec = translated(declared, context.constData());
        QWidget* widget = makeWidget(spec, containerOf(page, spec));
        widget->setObjectName(spec.name);
        widget->setGeometry(
            Twips::toPixels(spec.left, dotsPerInchX), Twips::toPixels(spec.top, dotsPerInchY),
            Twips::toPixels(spec.width, dotsPerInchX), Twips::toPixels(spec.height, dotsPerInchY));
        // Captioned controls are named by their caption as it stands, so a caption changed later
        // is spoken as shown; a box is never named by its content.
        if (isBox(spec.kind)) {
            if (labelBefore) {
                labelBefore->setBuddy(widget);
                widget->setAccessibleName(labelBefore->text().trimmed());
            }
            if (!spec.accessibleName.isEmpty()) {
                widget->setAccessibleName(spec.accessibleName);
            }
        }
        labelBefore = spec.kind == ControlKind::Label ? qobject_cast<QLabel*>(widget) : nullptr;
        widget->setAccessibleDescription(spec.accessibleDescription);
        widget->setVisible(spec.visible);
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previousInTabOrder) {
                QWidget::setTabOrder(previousInTabOrder, widget);
            }
            previousInTabOrder = widget;
        }
    }
}

void setLabelCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    if (QWidget* box = label->buddy()) {
        box->setAccessibleName(caption.trimmed());
    }
}

void WrapCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    option.rect = indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    const QRect textArea = rect().adjusted(indicator.right() + 1 + gap, 0, 0, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(
            textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
