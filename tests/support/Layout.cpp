#include "Layout.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "wizard/Controls.h"

QRect TwipsToPixels(const QRect& twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double x = screen->logicalDotsPerInchX(), y = screen->logicalDotsPerInchY();
    return {Twips::ToPixels(twips.x(), x), Twips::ToPixels(twips.y(), y),
            Twips::ToPixels(twips.width(), x), Twips::ToPixels(twips.height(), y)};
}

QString CaptionOf(const QWidget* widget) {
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

void AddPlacementRows(const QList<Placed>& layout) {
    QTest::addColumn<Placed>("control");
    for (const Placed& control : layout) {
        QTest::newRow(qPrintable(control.name)) << control;
    }
}

void VerifyPlaced(const QWidget* page, const Placed& control) {
    auto* widget = page->findChild<QWidget*>(control.name);
    QVERIFY2(widget, qPrintable(control.name));
    QVERIFY(widget->inherits(control.className));
    QCOMPARE(widget->parentWidget()->objectName(), control.parent);
    QCOMPARE(widget->geometry(), TwipsToPixels(control.twips));
    QCOMPARE(CaptionOf(widget), control.caption);
    QCOMPARE(widget->isVisibleTo(page), control.shown);
}
