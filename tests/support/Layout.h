#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

// A layout's twips on this screen, as the page factory converts them.
QRect TwipsToPixels(const QRect& twips);

// The caption a control shows: a button's or box's text, a frame's title, a label's text.
QString CaptionOf(const QWidget* widget);

// One control as its page's layout places it.
struct Placed {
    QString name;
    const char* className;
    QString parent;  // objectName of the page or frame that holds it
    QRect twips;
    QString caption;
    bool shown = true;
};
Q_DECLARE_METATYPE(Placed)

// The rows of a data-driven layout check: one row a control, named after it, in column "control".
void AddPlacementRows(const QList<Placed>& layout);

// Checks a control of `page` against its placement: kind, holder, geometry, caption, shown.
void VerifyPlaced(const QWidget* page, const Placed& control);
