#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

// A layout's twips on this screen, as the page factory converts them.
QRect twipsToPixels(const QRect& twips);

// The caption a control shows: a button's or box's text, a frame's title, a label's text.
QString captionOf(const QWidget* widget);

// One control as its page declares it.
struct Placed {
    QString name;
    const char* className;
    QString parent;  // objectName of the page or frame that holds it
    QString caption;
    bool shown = true;
    QRect twips = {};  // where it stands in its holder; not checked when empty
};
Q_DECLARE_METATYPE(Placed)

// The rows of a data-driven layout check: one row a control, named after it, in column "control".
void addPlacementRows(const QList<Placed>& layout);

// Checks a control of `page` against its declaration: kind, holder, caption, shown, and where
// it stands when the declaration says.
void verifyPlaced(const QWidget* page, const Placed& control);

// What is wrong with where `page` puts its shown controls, one line each: a control that leaves
// its holder (the page or its frame), other than by a pixel or two past the page's right edge;
// two controls of one holder that overlap, other than a label lying over the box below it by at
// most `labelOverlapTwips`.
QStringList placementFaults(const QWidget* page, int labelOverlapTwips);

// The page's shown controls that Tab reaches, in the order it reaches them from the first.
QStringList tabChain(const QWidget* page);

// The same controls in the order a reader meets them: by rows, top to bottom and left to right,
// a frame's controls where the frame stands, and the entries of a control array together, in
// index order, where its first entry stands.
QStringList readingOrder(const QWidget* page);

// What is wrong with the order of a control array's entries that Tab reaches: each next entry
// must stand below the one before in its column, or in a column further right.
QStringList arrayOrderFaults(const QWidget* page);
