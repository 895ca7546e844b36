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
};

void ProgramIconTest::drawsAtTheSizesWindowsAskFor_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
    QTest::newRow("256") << 256;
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

QTEST_MAIN(ProgramIconTest)
#include "test_program_icon.moc"
