// The icon every page window carries is drawn from the program's own copy, so it shows wherever
// the program runs from.
#include <QImage>
#include <QTest>

#include "wizard/ProgramIcon.h"

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void drawsAtTheSizesWindowsAskFor_data();
    void drawsAtTheSizesWindowsAskFor();
    void holdsNoSizeAnX11WindowManagerDoesNotDraw();
};

void ProgramIconTest::drawsAtTheSizesWindowsAskFor_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
    QTest::newRow("64") << 64;
#ifdef Q_OS_WIN
    QTest::newRow("256") << 256;
#endif
}

void ProgramIconTest::drawsAtTheSizesWindowsAskFor() {
    QFETCH(int, size);
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(size, size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // Drawn, not an empty square: near the top edge the background is opaque.
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 8)), 255);
}

// An X11 window is sent every size its icon holds before it is first painted.
void ProgramIconTest::holdsNoSizeAnX11WindowManagerDoesNotDraw() {
#ifdef Q_OS_WIN
    QSKIP("Windows asks only for the sizes it draws");
#else
    for (const QSize& size : programIcon().availableSizes()) {
        QVERIFY2(size.width() <= 64, qPrintable(QString::number(size.width())));
    }
#endif
}

QTEST_MAIN(ProgramIconTest)
#include "test_program_icon.moc"
