#include "wizard/PageStyle.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

#include "wizard/PngImage.h"

namespace {

double luminance(const QColor& color) {
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

bool isDark(const QPalette& palette) {
    return luminance(palette.color(QPalette::Window)) <
           luminance(palette.color(QPalette::WindowText));
}

QColor blend(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// Aimed at: above the minimum, so that a round outline's softened edge pixels still reach it.
constexpr double AimedContrast = 4.5;

// `wanted`, moved toward the window's text colour just far enough to stand out from the window.
QColor standingOut(const QColor& wanted, const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    for (int step = 0; step < 10; ++step) {
        const QColor color = blend(wanted, text, step / 10.0);
        if (PageStyle::contrast(color, window) >= AimedContrast) {
            return color;
        }
    }
    return text;
}

void drawOutline(QPainter* painter, const QColor& color, const QRectF& shape, bool round,
                 double radius = 0) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, round || radius > 0);
    // A round line of one pixel is softened into two half-covered ones; a little more keeps it
    // as clear as a straight one.
    painter->setPen(QPen(color, round ? 1.5 : 1.0));
    painter->setBrush(Qt::NoBrush);
    if (round) {
        painter->drawEllipse(shape);
    } else {
        painter->drawRoundedRect(shape, radius, radius);
    }
    painter->restore();
}

}  // namespace

void PageStyle::install() {
    if (!qobject_cast<PageStyle*>(QApplication::style())) {
        QApplication::setStyle(new PageStyle(QStyleFactory::create(QApplication::style()->name())));
    }
}

double PageStyle::contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// As the Fusion style draws a group box's frame, from the same image; false, drawing nothing,
// where that image cannot be read.
bool PageStyle::drawFusionGroupBoxFrame(const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const {
    if (groupBoxFrame_.isNull()) {
        groupBoxFrame_ = pngPixmap(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
        if (groupBoxFrame_.isNull()) {
            return false;
        }
    }
    constexpr int TopMargin = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top = box && !box->isCheckable() && box->title().isEmpty()
                        ? TopMargin
                        : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                   option->fontMetrics.height()) +
                              TopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      groupBoxFrame_);
    return true;
}

void PageStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    // Fusion reads its frame image for every frame, its first read loading every image-format
    // plugin: read once as PNG, page 1 is painted without them (with the icon's, 0.7 ms sooner).
    if (element == PE_FrameGroupBox && baseStyle()->inherits("QFusionStyle") &&
        drawFusionGroupBoxFrame(option, painter, widget)) {
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!isDark(option->palette)) {
        return;
    }
    const QRectF inside = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor boundary = standingOut(option->palette.color(QPalette::Mid), option->palette);
    const QColor focus = standingOut(option->palette.color(QPalette::Highlight), option->palette);
    switch (element) {
        case PE_IndicatorCheckBox:
            drawOutline(painter, boundary, inside, false);
            return;
        case PE_IndicatorRadioButton:
            drawOutline(painter, boundary, inside.adjusted(0.75, 0.75, -0.75, -0.75), true);
            return;
        case PE_FrameLineEdit:
            if (option->state & State_HasFocus) {
                drawOutline(painter, focus, inside, false, 2.0);
            }
            return;
        case PE_FrameFocusRect:
            drawOutline(painter, focus, inside, false);
            return;
        default:
            return;
    }
}
