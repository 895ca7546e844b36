// The six page windows as a user meets them: caption, fixed client size, no window buttons,
// centred, the navigation row, the page font, no caption cut off, and controls that stay inside
// their holders, apart, and in reading order for Tab.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTranslator>

#include "Layout.h"
#include "WizardHarness.h"
#include "wizard/PageFont.h"

namespace {

struct NavExpectation {
    QString name;
    QString caption;
    QRect geometry;  // pixels at 96 DPI
};

using NavRow = QList<NavExpectation>;

const QRect PreviousAt96{8, 280, 89, 33};
const QRect NextAt96{160, 280, 89, 33};
const QRect ExitAt96{312, 280, 89, 33};

// Makes every page by walking the flow straight through, past the pages' own checks.
void makeAllPages(WizardHarness& harness) {
    harness.settings().SyncVia = Via::EMail;
    harness.flow.start();
    for (int page = 1; page < WizardFlow::PageCount; ++page) {
        harness.flow.next(page);
    }
}

// Why a control's caption would not show whole within the part of it that the page shows
// (`visibleWidth`), or empty text when it does.
QString clipping(const QWidget* widget, int visibleWidth) {
    const QFontMetrics metrics(widget->font());
    auto fitsOneLine = [&](const QString& text, int extra) {
        return metrics.horizontalAdvance(text) + extra <= visibleWidth;
    };
    auto fitsWrapped = [&](const QString& text, int width) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
        return needed.width() <= width && needed.height() <= widget->height();
    };
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        const bool fits = label->wordWrap() ? fitsWrapped(label->text(), visibleWidth)
                                            : fitsOneLine(label->text(), 0);
        return fits ? QString() : "label text cut off";
    }
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return fitsOneLine(group->title(), 16) ? QString() : "frame caption cut off";
    }
    if (auto* check = qobject_cast<const QCheckBox*>(widget)) {
        const int indicator = 22;  // the box and the gap before the caption
        if (fitsOneLine(check->text(), indicator)) {
            return {};
        }
        const bool wraps = qobject_cast<const WrapCheckBox*>(check) != nullptr;
        return wraps && fitsWrapped(check->text(), visibleWidth - indicator)
                   ? QString()
                   : "check box caption cut off";
    }
    if (auto* option = qobject_cast<const QRadioButton*>(widget)) {
        return option->sizeHint().width() <= visibleWidth ? QString() : "option caption cut off";
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        return fitsOneLine(button->text(), 8) ? QString() : "button caption cut off";
    }
    return {};
}

}  // namespace

class PageWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        programFont_ = QGuiApplication::font();
        if (qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()) != 96) {
            QSKIP("the pixel sizes below are those of a 96 DPI screen");
        }
        // Run with the system's fonts cut down to one maker's: make sure they are (the generic
        // names the toolkit lists beside them name no face of their own).
        const QString only = qEnvironmentVariable("QNSYNC_TEST_FAMILIES");
        const QStringList generic = {QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                                     QStringLiteral("Serif")};
        for (const QString& family : QFontDatabase::families()) {
            QVERIFY2(family.startsWith(only) || generic.contains(family), qPrintable(family));
        }
    }

    void windows_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<NavRow>("navigation");
        const NavExpectation previous{"Command3", "<< Previous", PreviousAt96};
        const NavExpectation next{"Command2", "Next >>", NextAt96};
        const NavExpectation exit{"Command1", "Exit", ExitAt96};
        QTest::newRow("QNSyncSetup1")
            << 1 << "Vantrel Database Setup" << QSize(407, 316) << NavRow{next, exit};
        QTest::newRow("QNSyncSetup2")
            << 2 << "Vantrel Interval Setup" << QSize(413, 316) << NavRow{previous, next, exit};
        QTest::newRow("QNSyncSetup3")
            << 3 << "Vantrel Time Setup" << QSize(413, 316) << NavRow{previous, next, exit};
        QTest::newRow("QNSyncSetup4")
            << 4 << "Vantrel Setup for Network" << QSize(413, 316) << NavRow{previous, next, exit};
        QTest::newRow("QNSyncSetup5")
            << 5 << "Vantrel Setup for EMail" << QSize(413, 316) << NavRow{previous, next, exit};
        QTest::newRow("QNSyncSetup6")
            << 6 << "Vantrel Complete Setup" << QSize(411, 314)
            << NavRow{previous, {"Command1", "Finish", NextAt96}, {"Command2", "Exit", ExitAt96}};
    }
    void windows() {
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QSize, clientSize);
        QFETCH(NavRow, navigation);
        WizardHarness harness;
        makeAllPages(harness);
        WizardPage* window = harness.page(page);
        QCOMPARE(window->objectName(), QString(QTest::currentDataTag()));
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), clientSize);
        QCOMPARE(window->minimumSize(), clientSize);
        QCOMPARE(window->maximumSize(), clientSize);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(window->isWindow());
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(window->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(window->geometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(window->font().bold());
        QCOMPARE(window->font().pointSizeF(), 8.25);
        for (const NavExpectation& button : navigation) {
            auto* control = window->findChild<QPushButton*>(button.name);
            QVERIFY2(control, qPrintable(button.name));
            QCOMPARE(control->text(), button.caption);
            QCOMPARE(control->geometry(), button.geometry);
        }
    }

    // The pages' controls are made in the page's font, the text boxes among them, and the
    // program's own font, which message boxes show, is left as it was.
    void pagesLeaveTheProgramsFontAsItWas() {
        WizardHarness harness;
        makeAllPages(harness);
        QCOMPARE(QGuiApplication::font(), programFont_);
        QVERIFY(QGuiApplication::font() != harness.page(1)->font());
        for (int page = 1; page <= WizardFlow::PageCount; ++page) {
            const WizardPage* window = harness.page(page);
            for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
                QCOMPARE(box->font(), window->font());
            }
        }
    }

    // Every control inside its page or frame, none over another but a label over the box below
    // it by 15 twips at most, as the pages place them; Tab visits every control once, in the
    // order a reader meets them, a control array's entries column by column.
    void controlsStayInsideApartAndInReadingOrder_data() {
        QTest::addColumn<int>("page");
        for (int page = 1; page <= WizardFlow::PageCount; ++page) {
            QTest::addRow("QNSyncSetup%d", page) << page;
        }
    }
    void controlsStayInsideApartAndInReadingOrder() {
        QFETCH(int, page);
        WizardHarness harness;
        makeAllPages(harness);
        const WizardPage* window = harness.page(page);
        const QStringList placed = placementFaults(window, 15);
        QVERIFY2(placed.isEmpty(), qPrintable(placed.join(u'\n')));
        const QStringList tab = tabChain(window), reading = readingOrder(window);
        QVERIFY(reading.contains(QStringLiteral("Command1")));
        QVERIFY2(tab == reading, qPrintable(QStringLiteral("Tab: ") + tab.join(u' ') +
                                            QStringLiteral("\nreading: ") + reading.join(u' ')));
        const QStringList arrays = arrayOrderFaults(window);
        QVERIFY2(arrays.isEmpty(), qPrintable(arrays.join(u'\n')));
    }

    // In the face the wizard chose for the language at hand, every caption shows whole: with the
    // program's own German translation too, and, as a second run of this test, where the system
    // has only DejaVu fonts. The face is a real bold font at 8.25 pt.
    void everyCaptionShowsWholeInsideItsPage_data() {
        QTest::addColumn<QString>("translation");
        QTest::newRow("English") << QString();
#ifdef QNSYNC_TRANSLATIONS_DIR
        QTest::newRow("German") << QStringLiteral(QNSYNC_TRANSLATIONS_DIR "/qnsyncsetup_de.qm");
#endif
    }
    void everyCaptionShowsWholeInsideItsPage() {
        QFETCH(QString, translation);
        QTranslator translator;
        if (!translation.isEmpty()) {
            QVERIFY2(translator.load(translation), qPrintable(translation));
            QCoreApplication::installTranslator(&translator);
        }
        const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        WizardHarness harness;
        makeAllPages(harness);
        const QFontInfo drawn(harness.page(1)->font());
        QVERIFY2(drawn.bold() && drawn.styleName().contains(QStringLiteral("Bold")),
                 qPrintable(drawn.family() + u' ' + drawn.styleName()));
        QCOMPARE(drawn.pointSizeF(), 8.25);
        QCOMPARE(harness.page(1)->windowTitle() == QStringLiteral("Vantrel Database Setup"),
                 translation.isEmpty());
        for (int page = 1; page <= WizardFlow::PageCount; ++page) {
            WizardPage* window = harness.page(page);
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) {
                    continue;
                }
                const QString where = window->objectName() + "." + control->objectName();
                // A layout may let a control run a pixel or two past the page's edge; what
                // counts is that its caption shows whole in the part the page shows.
                const QRect onPage(control->mapTo(window, QPoint(0, 0)), control->size());
                const QRect visible = onPage.intersected(window->rect());
                QVERIFY2(
                    visible.topLeft() == onPage.topLeft() && visible.height() == onPage.height(),
                    qPrintable(where + " lies outside"));
                const QString fault = clipping(control, visible.width());
                QVERIFY2(fault.isEmpty(),
                         qPrintable(where + ": " + fault + ": " + captionOf(control) + " in " +
                                    drawn.family() + u' ' + drawn.styleName()));
            }
        }
    }

    // Where no face fits a caption even at the floor, the pages are drawn at the floor, 7.5 pt,
    // not smaller; the choice is made again for the real pages afterwards.
    void aCaptionThatFitsNowhereGetsTheFloorSize() {
        const ControlSpec tooLong[] = {{.name = QStringLiteral("Label1"),
                                        .kind = ControlKind::Label,
                                        .caption = QStringLiteral("Operating System"),
                                        .width = 15,
                                        .height = 255}};
        const PageSpec page{
            QStringLiteral("Cramped"), QStringLiteral("Cramped"), QSize(6105, 4740), tooLong, {}};
        const auto restored = qScopeGuard([] { choosePageFont(wizardPageSpecs()); });
        QTest::ignoreMessage(QtWarningMsg,
                             "page font: no face fits every caption; captions may be cut");
        choosePageFont(std::span(&page, 1));
        QCOMPARE(pageFont().pointSizeF(), 7.5);
        QVERIFY(pageFont().bold());
    }

private:
    QFont programFont_;  // as the toolkit gave it, before any page was made
};

QTEST_MAIN(PageWindowsTest)
#include "test_page_windows.moc"
