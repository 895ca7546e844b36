/*
 * Reads where a page's widgets stand and how Tab moves through them, and returns names in order or
 * lines that each tell a fault. The helpers in the unnamed namespace decide which widgets count.
 * Visibility is asked relative to the page, so a page that is itself hidden can be checked too.
 */
#include "Layout.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <optional>
#include <utility>

#include "wizard/Controls.h"

// Each direction scales by its own DPI; at 96 DPI, 1440 twips, one inch, come to 96 pixels.
QRect twipsToPixels(const QRect& twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double x = screen->logicalDotsPerInchX(), y = screen->logicalDotsPerInchY();
    return {Twips::toPixels(twips.x(), x), Twips::toPixels(twips.y(), y),
            Twips::toPixels(twips.width(), x), Twips::toPixels(twips.height(), y)};
}

QString captionOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        return frame->title();
    }
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    return {};
}

void addPlacementRows(const QList<Placed>& layout) {
    QTest::addColumn<Placed>("control");
    for (const Placed& control : layout) {
        QTest::newRow(qPrintable(control.name)) << control;
    }
}

void verifyPlaced(const QWidget* page, const Placed& control) {
    // The search also goes down into frames, so the holder needs its own check below. Each macro
    // returns from this function on failure, which keeps a missing widget from being dereferenced.
    auto* widget = page->findChild<QWidget*>(control.name);
    QVERIFY2(widget, qPrintable(control.name));
    QVERIFY(widget->inherits(control.className));
    QCOMPARE(widget->parentWidget()->objectName(), control.parent);
    QCOMPARE(captionOf(widget), control.caption);
    QCOMPARE(widget->isVisibleTo(page), control.shown);
    // A rectangle is empty as soon as its width or height is zero, so a position declared without
    // a size is not compared either.
    if (!control.twips.isEmpty()) {
        QCOMPARE(widget->geometry(), twipsToPixels(control.twips));
    }
}

namespace {

// The page's named controls: none of Qt's own inner widgets.
bool isControl(const QWidget* widget) {
    return !widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_");
}

QList<QWidget*> shownControlsIn(const QWidget* holder, const QWidget* page) {
    QList<QWidget*> controls;
    for (QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isControl(child) && child->isVisibleTo(page)) {
            controls << child;
        }
    }
    return controls;
}

bool takesTab(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
}

// "Check1(3)": array "Check1", index 3; other names are no array entry.
std::optional<std::pair<QString, int>> arrayEntry(const QString& name) {
    static const QRegularExpression entry(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = entry.match(name);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return std::pair{match.captured(1), match.captured(2).toInt()};
}

QString nameOf(const QWidget* widget) {
    return widget->window()->objectName() + u'.' + widget->objectName();
}

// A before b on the page: wholly above it, or beside it and further left.
bool readsBefore(const QRect& a, const QRect& b) {
    // Centre lines tell rows apart, so boxes may overlap a little and still be in different rows.
    // With a at y 0 to 19 and b at 15 to 34, a ends above b's centre 24 and top decides; with b at
    // 5 to 24 they share a row and left decides.
    if (a.bottom() < b.center().y() || b.bottom() < a.center().y()) {
        return a.top() < b.top();
    }
    return a.left() < b.left();
}

// One place in the reading order: a control, a frame with what it holds, or a control array.
struct Unit {
    QRect at;
    QStringList controls;
};

// Makes one unit for each frame, array or single control directly in the holder, sorts the units
// by place and joins their names; a frame's own names come from a recursive call.
QStringList readingOrderIn(const QWidget* holder, const QWidget* page) {
    QList<Unit> units;
    QMap<QString, qsizetype> arrays;  // array name -> its unit
    QMap<QString, QMap<int, QString>> entries;
    for (const QWidget* control : shownControlsIn(holder, page)) {
        const QRect at(control->mapTo(page, QPoint(0, 0)), control->size());
        // Asked before the Tab test, since a frame that takes no Tab itself may hold controls that
        // do.
        if (qobject_cast<const QGroupBox*>(control)) {
            units.append({at, readingOrderIn(control, page)});
        } else if (!takesTab(control)) {
            continue;
        } else if (const auto entry = arrayEntry(control->objectName())) {
            QMap<int, QString>& array = entries[entry->first];
            // The unit is remembered by index, since appending may move the elements. If Check1(2)
            // is met before Check1(0), the unit starts at entry 2 and moves to entry 0, because 0
            // is below the first key 2; the new key goes in only after that comparison.
            if (!arrays.contains(entry->first)) {
                arrays[entry->first] = units.size();
                units.append({at, {}});
            } else if (entry->second < array.firstKey()) {
                units[arrays[entry->first]].at = at;  // the array stands where its first entry does
            }
            array[entry->second] = control->objectName();
        } else {
            units.append({at, {control->objectName()}});
        }
    }
    // The inner map sorts its keys as numbers, so entry 10 comes after 9, not after 1.
    for (auto array = arrays.cbegin(); array != arrays.cend(); ++array) {
        units[array.value()].controls = entries[array.key()].values();
    }
    std::stable_sort(units.begin(), units.end(),
                     [](const Unit& a, const Unit& b) { return readsBefore(a.at, b.at); });
    QStringList order;
    for (const Unit& unit : units) {
        order << unit.controls;
    }
    return order;
}

}  // namespace

QStringList placementFaults(const QWidget* page, int labelOverlapTwips) {
    const int allowed = twipsToPixels(QRect(0, 0, 0, labelOverlapTwips)).height();
    QStringList faults;
    QList<const QWidget*> holders{page};
    for (const QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        holders << frame;
    }
    for (const QWidget* holder : holders) {
        const QList<QWidget*> controls = shownControlsIn(holder, page);
        for (const QWidget* control : controls) {
            const QRect inside = holder->rect();
            const QRect at = control->geometry();
            // The pages' own twips let a control run a pixel or two past the page's right edge
            // (page 1's long label); its caption is checked to show whole elsewhere.
            const int slack = holder == page ? 2 : 0;
            // QRect's right and bottom edges are inclusive: in a holder 100 wide the last column
            // is 99, so a control may reach 101 on the page but only 99 in a frame.
            if (at.left() < 0 || at.top() < 0 || at.bottom() > inside.bottom() ||
                at.right() > inside.right() + slack) {
                faults << nameOf(control) + QStringLiteral(" leaves ") + holder->objectName();
            }
        }
        for (qsizetype i = 0; i < controls.size(); ++i) {
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QWidget* upper = controls[i];
                const QWidget* lower = controls[j];
                // Puts the higher control first, so the label test needs only one direction. Two
                // controls at the same y never pass that test, which asks for a strictly smaller
                // y.
                if (upper->y() > lower->y()) {
                    std::swap(upper, lower);
                }
                const QRect overlap = upper->geometry().intersected(lower->geometry());
                if (overlap.isEmpty()) {
                    continue;
                }
                const bool labelOverBox = qobject_cast<const QLabel*>(upper) &&
                                          upper->y() < lower->y() && overlap.height() <= allowed;
                if (!labelOverBox) {
                    faults << nameOf(upper) + QStringLiteral(" overlaps ") + lower->objectName();
                }
            }
        }
    }
    return faults;
}

QStringList tabChain(const QWidget* page) {
    QStringList chain;
    const QWidget* widget = page;
    // The focus chain is a ring through the whole window, so widgets outside the page are skipped
    // and the walk ends on coming back to the page. A name met a second time ends it too.
    while ((widget = widget->nextInFocusChain()) != page) {
        if (page->isAncestorOf(widget) && isControl(widget) && widget->isVisibleTo(page) &&
            takesTab(widget)) {
            if (chain.contains(widget->objectName())) {
                break;
            }
            chain << widget->objectName();
        }
    }
    return chain;
}

QStringList readingOrder(const QWidget* page) {
    return readingOrderIn(page, page);
}

QStringList arrayOrderFaults(const QWidget* page) {
    QMap<QString, QMap<int, const QWidget*>> arrays;
    for (const QWidget* control : page->findChildren<QWidget*>()) {
        const auto entry = arrayEntry(control->objectName());
        if (entry && control->isVisibleTo(page) && takesTab(control)) {
            arrays[entry->first][entry->second] = control;
        }
    }
    QStringList faults;
    // Entries come in index order, and gaps in the numbering do no harm. Positions count from an
    // entry's own holder, so they compare only between entries of one holder.
    for (const QMap<int, const QWidget*>& entries : std::as_const(arrays)) {
        const QWidget* before = nullptr;
        for (const QWidget* entry : entries) {
            // After an entry at (0, 20), one at (0, 40) or (100, 0) follows, while one at (0, 0)
            // is a fault.
            const bool follows = !before ||
                                 (entry->x() == before->x() && entry->y() > before->y()) ||
                                 entry->x() > before->x();
            if (!follows) {
                faults << nameOf(entry) + QStringLiteral(" stands before ") + before->objectName();
            }
            before = entry;
        }
    }
    return faults;
}
