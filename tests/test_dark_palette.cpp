// Under a dark palette the pages' option and check-box indicators and the focused text box's
// frame stand out from the window: read from the pixels the page draws, each at the contrast a
// control's boundary needs, and the focus frame visibly unlike the frame without the focus.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include "WizardHarness.h"
#include "wizard/PageStyle.h"

namespace {

// Setting a colour by role alone sets it for the active, inactive and disabled groups alike, so
// the page has the same colours whether or not its window is active.
QPalette darkPalette(const QColor& window, const QColor& base, const QColor& text,
                     const QColor& highlight) {
    QPalette palette;
    for (auto role : {QPalette::Window, QPalette::Button}) {
        palette.setColor(role, window);
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, base.lighter(110));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // These three shades stay near the window's: a grey of 53 gives about 58, 40 and 68, so an
    // outline drawn in them would hardly show.
    palette.setColor(QPalette::Mid, window.lighter(110));
    palette.setColor(QPalette::Dark, window.darker(130));
    palette.setColor(QPalette::Light, window.lighter(130));
    return palette;
}

// How many pixels of `area` in `image` stand out from `background` at the boundary's contrast.
int standingOut(const QImage& image, const QRect& area, const QColor& background) {
    int count = 0;
    // The bottom and right of a QRect lie inside it, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (PageStyle::contrast(image.pixelColor(x, y), background) >=
                PageStyle::MinimumContrast) {
                ++count;
            }
        }
    }
    return count;
}

// The pixels of the outermost two rings of `area`.
QList<QPoint> ringOf(const QRect& area) {
    QList<QPoint> ring;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Two pixels on each side count as edge: an area of 10 by 6 leaves out its inner 6 by
            // 2 and gives 48 points.
            const bool edge = x <= area.left() + 1 || x >= area.right() - 1 ||
                              y <= area.top() + 1 || y >= area.bottom() - 1;
            if (edge) {
                ring << QPoint(x, y);
            }
        }
    }
    return ring;
}

// Callers index the image by page coordinates, which match its pixels at a device pixel ratio of
// 1.
QImage drawn(QWidget* page) {
    return page->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT

private slots:
    // The palette belongs to the whole application; resetting it after each row, failed or not,
    // keeps it from the next.
    void cleanup() { QApplication::setPalette(QPalette()); }

    void indicatorsAndFocusStandOut_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("grey") << darkPalette(QColor(0x35, 0x35, 0x35), QColor(0x23, 0x23, 0x23),
                                             QColor(0xe0, 0xe0, 0xe0), QColor(0x2a, 0x82, 0xda));
        // By the usual luminance ratio this highlight has only about 1.7 to 1 against its window,
        // the first row's about 3.1 to 1, so a frame drawn in the plain highlight would be hard to
        // see here.
        QTest::newRow("near black, deep blue highlight")
            << darkPalette(QColor(0x1e, 0x1e, 0x1e), QColor(0x12, 0x12, 0x12),
                           QColor(0xd0, 0xd0, 0xd0), QColor(0x0b, 0x3d, 0x91));
    }

    void indicatorsAndFocusStandOut() {
        QFETCH(QPalette, palette);
        // Set before the harness exists, so that its pages are built under this palette.
        QApplication::setPalette(palette);
        WizardHarness harness;
        harness.flow.start();
        WizardPage* page = harness.page(1);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        const QColor window = palette.color(QPalette::Window);

        // Grabbed before the text box is given the focus below, as this image is also what the
        // focused frame is compared with.
        const QImage plain = drawn(page);
        QList<QAbstractButton*> indicators;
        for (QAbstractButton* button : page->findChildren<QRadioButton*>()) {
            indicators << button;
        }
        indicators << page->findChild<QCheckBox*>(QStringLiteral("Check1"));
        // Six option buttons and the check box; without this count a missing option button would
        // only shorten the loop.
        QCOMPARE(indicators.size(), 7);
        for (QAbstractButton* button : indicators) {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            // The style gives the rectangle in the button's own coordinates; the image needs the
            // page's.
            const QRect indicator = button->style()
                                        ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                               : QStyle::SE_CheckBoxIndicator,
                                                         &option, button)
                                        .translated(button->mapTo(page, QPoint(0, 0)));
            // A visible outline runs round the indicator, three to four times its width; half of
            // a circle's will do.
            const int needed = indicator.width() * 3 / 2;
            // In whole numbers, an indicator 13 wide needs 39 / 2 = 19 pixels.
            const int found = standingOut(plain, indicator, window);
            QVERIFY2(found >= needed, qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                                     .arg(button->objectName())
                                                     .arg(found)
                                                     .arg(needed)));
        }

        auto* box = page->findChild<QLineEdit*>(QStringLiteral("Text1"));
        const QRect frame(box->mapTo(page, QPoint(0, 0)), box->size());
        const QList<QPoint> ring = ringOf(frame);
        // A widget gets the keyboard focus only in the active window, so the page is activated
        // first and the focus then waited for.
        QApplication::setActiveWindow(page);
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        const QImage focused = drawn(page);
        int standing = 0;
        int changed = 0;
        for (const QPoint& at : ring) {
            const QColor shown = focused.pixelColor(at);
            // Both counts are needed: a frame equally bright with and without the focus would pass
            // the first and fail the second.
            standing += PageStyle::contrast(shown, window) >= PageStyle::MinimumContrast ? 1 : 0;
            changed += PageStyle::contrast(shown, plain.pixelColor(at)) >= 1.5 ? 1 : 0;
        }
        // The frame's line runs once round the box: half the two rings.
        QVERIFY2(standing >= ring.size() / 3,
                 qPrintable(QStringLiteral("%1 of %2").arg(standing).arg(ring.size())));
        // For a box of 100 by 20 the two rings hold 464 points, a third is 154, and a line one
        // pixel wide round the edge has 236.
        QVERIFY2(changed >= ring.size() / 3,
                 qPrintable(QStringLiteral("%1 of %2").arg(changed).arg(ring.size())));
    }
};

QTEST_MAIN(DarkPaletteTest)
#include "test_dark_palette.moc"
