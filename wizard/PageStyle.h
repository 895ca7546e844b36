#pragma once

#include <QColor>
#include <QPixmap>
#include <QProxyStyle>

// The system's style, with the option and check-box indicators' outlines and the focus frames
// drawn to stand out from the window under a dark palette: the toolkit's own style draws them
// a shade off the window's colour, nearly invisible on a dark one. Each is drawn at least at
// MinimumContrast against the window, the contrast a control's boundary needs to be seen.
class PageStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr double MinimumContrast = 3.0;

    // The application's style becomes a PageStyle over it, once.
    static void install();

    // The contrast ratio of two colours, 1 (the same) to 21 (black and white).
    static double contrast(const QColor& a, const QColor& b);

    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool drawFusionGroupBoxFrame(const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const;

    mutable QPixmap groupBoxFrame_;
};
