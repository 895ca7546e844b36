#pragma once

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>
#include <span>

// Positions and sizes of the page layouts are in twips, 1440 to the inch; they become pixels
// with the screen's logical DPI, so 1440 twips are 96 pixels at 96 DPI.
namespace Twips {
inline constexpr double PerInch = 1440.0;
int toPixels(int twips, double dotsPerInch);
QSize toPixels(QSize twips, double dotsPerInchX, double dotsPerInchY);
}  // namespace Twips

enum class ControlKind {
    Frame,     // a captioned group box; option buttons inside it form one group
    Label,     // wraps when the layout gives it room for more than one line
    TextBox,   // single line
    NoteBox,   // multi-line, read-only, vertical scroll bar (a NoteView)
    CheckBox,  // wraps its caption like a label when given more than one line
    OptionButton,
    Button,
    ListBox,        // single selection
    DropDownList,   // combo box the user picks from and cannot type into
    EditableCombo,  // combo box the user can type into
    Custom,         // built by its declaration's own maker (a drive list, a folder list)
};

// One control of a page, as the page's layout declares it. Positions are relative to the page,
// or to the frame named in `frame`, which must be declared before it.
struct ControlSpec {
    QString name;  // objectName; an array entry carries its index, e.g. "Check2(23)"
    ControlKind kind;
    QString caption = {};
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString frame = {};
    bool visible = true;
    QWidget* (*make)(QWidget* parent) = nullptr;  // only for ControlKind::Custom
    // What a screen reader calls a box that no label stands before; a box declared right after a
    // label is named by that label.
    QString accessibleName = {};
    // What a screen reader adds to the name, to tell apart controls of the same caption.
    QString accessibleDescription = {};
};

// The face every page is drawn in: the one setPageFont() set (choosePageFont() chooses it), or,
// before that, "MS Sans Serif" 8.25 pt bold, or the first of the free faces of its narrow metrics
// that the system has.
QFont pageFont();
void setPageFont(const QFont& font);
// The families pageFont() looks for, the pages' own face first.
QStringList preferredPageFamilies();

// A caption in the user's language, translated in `context` without the blanks at its ends,
// which stand around the translation as they stand around the English.
QString translatedCaption(const char* context, const QString& text);

// Builds the declared controls on `page`, in declaration order, which is also the tab order.
// Captions, accessible names and descriptions are declared in English and shown translated,
// with the page's objectName as their translation context.
// A label declared right before a box becomes the box's buddy and gives it its accessible name.
void buildControls(QWidget* page, std::span<const ControlSpec> controls, double dotsPerInchX,
                   double dotsPerInchY);

// Sets a label's caption; the box it labels is from then on named by the new caption too.
void setLabelCaption(QLabel* label, const QString& caption);

// A check box whose caption wraps onto further lines when the layout makes it taller than one
// line, so long captions stay readable in the width they are given.
class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
