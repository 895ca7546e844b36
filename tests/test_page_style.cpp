// The pages' style draws a group box's frame pixel for pixel as the Fusion style it stands over,
// from the same image that it reads its own way: with a title, without one and checkable.
#include <QApplication>
#include <QGroupBox>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "wizard/PageStyle.h"

namespace {

QImage drawnWith(QStyle* style, QGroupBox& box) {
    box.setStyle(style);
    return box.grab().toImage();
}

}  // namespace

class PageStyleTest : public QObject {
    Q_OBJECT

private slots:
    void groupBoxFrameAsFusionDrawsIt_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const char* palette = dark ? "dark" : "light";
            QTest::addRow("titled, %s", palette) << QStringLiteral("Database") << false << dark;
            QTest::addRow("untitled, %s", palette) << QString() << false << dark;
        }
        // Light only: under a dark palette the title's check box is drawn to stand out.
        QTest::newRow("checkable, light") << QStringLiteral("Reset") << true << false;
    }

    void groupBoxFrameAsFusionDrawsIt() {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, dark);
        QPalette palette;
        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
            palette.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
        }
        QGroupBox box(title);
        box.setCheckable(checkable);
        box.setPalette(palette);
        box.resize(180, 90);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        PageStyle pages(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage expected = drawnWith(fusion.get(), box);
        const QImage drawn = drawnWith(&pages, box);
        box.setStyle(nullptr);
        QCOMPARE(drawn, expected);
    }
};

QTEST_MAIN(PageStyleTest)
#include "test_page_style.moc"
