#include "wizard/PageFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/Logging.h"
#include "wizard/WizardPage.h"

namespace {

constexpr double DesignPoints = 8.25;
constexpr double FloorPoints = 7.5;
constexpr double PointStep = 0.25;

// Taller than this, a caption is laid out on more than one line (as the control factory does).
constexpr int SingleLineTwips = 300;

QFont face(const QString& family, int stretch, double points) {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(family);
    font.setStretch(stretch);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Whether the family has a bold font of its own: the pages' captions are bold, and a face made
// bold by thickening its regular strokes draws them wider and blurred.
bool hasBold(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(),
                       [&](const QString& style) { return QFontDatabase::bold(family, style); });
}

// The preferred families the system has.
QStringList presentPreferredFamilies() {
    QStringList families;
    for (const QString& family : preferredPageFamilies()) {
        if (QFontDatabase::hasFamily(family)) {
            families << family;
        }
    }
    return families;
}

// Every other family the system has with a bold font; a family of fixed pitch draws no caption as
// the pages are laid out.
QStringList otherFamilies(const QStringList& preferred) {
    QStringList families;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (!preferred.contains(family) && !QFontDatabase::isFixedPitch(family) &&
            !QFontDatabase::isPrivateFamily(family) && hasBold(family)) {
            families << family;
        }
    }
    return families;
}

// One caption and the rectangle it is drawn in, in pixels.
struct Caption {
    ControlKind kind;
    QString text;
    QSize size;
};

std::vector<Caption> captionsOf(std::span<const PageSpec> pages) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    std::vector<Caption> captions;
    for (const PageSpec& page : pages) {
        const QByteArray context = page.name.toUtf8();
        auto add = [&](ControlKind kind, const QString& text, int width, int height,
                       const char* textContext) {
            if (!text.trimmed().isEmpty()) {
                captions.push_back({kind, translatedCaption(textContext, text),
                                    Twips::toPixels(QSize(width, height), dpiX, dpiY)});
            }
        };
        for (const ControlSpec& control : page.controls) {
            switch (control.kind) {
                case ControlKind::Frame:
                case ControlKind::Label:
                case ControlKind::CheckBox:
                case ControlKind::OptionButton:
                case ControlKind::Button:
                    add(control.kind, control.caption, control.width, control.height,
                        context.constData());
                    break;
                default:
                    break;  // a box shows content, not a caption
            }
        }
        for (const NavButtonSpec& button : page.navigation) {
            add(ControlKind::Button, button.caption, WizardPage::NavWidth, WizardPage::NavHeight,
                "WizardPage");
        }
    }
    return captions;
}

bool fitsWrapped(const QFontMetrics& metrics, const QString& text, QSize room) {
    const QRect needed = metrics.boundingRect(QRect(QPoint(0, 0), QSize(room.width(), 100000)),
                                              Qt::TextWordWrap, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// Whether `caption` shows whole in its control, as the style draws that kind of control.
bool fits(const Caption& caption, const QFont& font, const QStyle* style) {
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(caption.text);
    const bool oneLine = caption.size.height() <= Twips::toPixels(SingleLineTwips, 96.0) ||
                         caption.kind == ControlKind::Button ||
                         caption.kind == ControlKind::OptionButton ||
                         caption.kind == ControlKind::Frame;
    switch (caption.kind) {
        case ControlKind::Label:
            return oneLine ? advance <= caption.size.width()
                           : fitsWrapped(metrics, caption.text, caption.size);
        case ControlKind::Frame: {
            QStyleOptionGroupBox option;
            option.rect = QRect(QPoint(0, 0), caption.size);
            option.fontMetrics = metrics;
            option.text = caption.text;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.textAlignment = Qt::AlignLeft;
            const QRect label =
                style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel);
            return label.left() + advance <= option.rect.right();
        }
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: {
            const bool check = caption.kind == ControlKind::CheckBox;
            // What the control asks for on one line, as its size hint does.
            QStyleOptionButton option;
            option.fontMetrics = metrics;
            option.text = caption.text;
            const QSize needed =
                style->sizeFromContents(check ? QStyle::CT_CheckBox : QStyle::CT_RadioButton,
                                        &option, metrics.size(Qt::TextShowMnemonic, caption.text));
            if (oneLine || needed.width() <= caption.size.width()) {
                return needed.width() <= caption.size.width();
            }
            const int indicator = needed.width() - advance;
            return fitsWrapped(metrics, caption.text, caption.size - QSize(indicator, 0));
        }
        case ControlKind::Button: {
            QStyleOptionButton option;
            option.rect = QRect(QPoint(0, 0), caption.size);
            option.fontMetrics = metrics;
            const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option);
            return advance <= contents.width();
        }
        default:
            return true;
    }
}

bool allFit(const std::vector<Caption>& captions, const QFont& font, const QStyle* style) {
    for (const Caption& caption : captions) {
        if (!fits(caption, font, style)) {
            qCDebug(lcFlow) << "page font:" << QFontInfo(font).family()
                            << QFontInfo(font).styleName() << font.pointSizeF() << "cuts"
                            << caption.text;
            return false;
        }
    }
    return true;
}

// The family's widths to try: as it comes, then narrower where it has such fonts.
QList<int> stretchesOf(const QString& family) {
    QList<int> stretches{QFont::Unstretched};
    for (const QString& style : QFontDatabase::styles(family)) {
        if (style.contains(QLatin1String("Condensed"), Qt::CaseInsensitive) ||
            style.contains(QLatin1String("Narrow"), Qt::CaseInsensitive)) {
            for (int stretch : {int(QFont::SemiCondensed), int(QFont::Condensed)}) {
                if (!stretches.contains(stretch)) {
                    stretches << stretch;
                }
            }
        }
    }
    return stretches;
}

// The font of `family` at `points` in which every caption fits, trying its narrower widths after
// its own; none where no width of it fits.
std::optional<QFont> fittingFace(const QString& family, double points,
                                 const std::vector<Caption>& captions, const QStyle* style) {
    for (int stretch : stretchesOf(family)) {
        const QFont font = face(family, stretch, points);
        // A stretch the family lacks draws the same font again: measured once is enough.
        if (stretch != QFont::Unstretched &&
            QFontInfo(font).styleName() ==
                QFontInfo(face(family, QFont::Unstretched, points)).styleName()) {
            continue;
        }
        if (allFit(captions, font, style)) {
            return font;
        }
    }
    return std::nullopt;
}

}  // namespace

void choosePageFont(std::span<const PageSpec> pages) {
    const QStyle* style = QApplication::style();
    const std::vector<Caption> captions = captionsOf(pages);
    const QStringList preferred = presentPreferredFamilies();
    std::optional<QStringList> others;  // listed only where no preferred face fits: it is slow
    for (double points = DesignPoints; points >= FloorPoints; points -= PointStep) {
        std::optional<QFont> font;
        for (const QString& family : preferred) {
            if ((font = fittingFace(family, points, captions, style))) {
                break;
            }
        }
        if (!font) {
            if (!others) {
                others = otherFamilies(preferred);
            }
            for (const QString& family : *others) {
                if ((font = fittingFace(family, points, captions, style))) {
                    break;
                }
            }
        }
        if (font) {
            setPageFont(*font);
            qCInfo(lcFlow).nospace() << "page font: " << QFontInfo(*font).family() << " "
                                     << QFontInfo(*font).styleName() << " " << points << " pt";
            return;
        }
    }
    const QString first = !preferred.isEmpty() ? preferred.constFirst() : others->value(0);
    setPageFont(face(first, QFont::Unstretched, FloorPoints));
    qCWarning(lcFlow) << "page font: no face fits every caption; captions may be cut";
}
