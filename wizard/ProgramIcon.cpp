#include "wizard/ProgramIcon.h"

#include <QApplication>
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "wizard/PngImage.h"

// An X11 window is sent every size its icon holds as soon as it is shown, and window managers
// draw none larger than 64 pixels, so there the larger sizes would only be read, converted and
// sent before the first paint for nothing; Windows asks for the sizes it draws.
QIcon programIcon() {
    QIcon icon;
    QList<int> sizes = {16, 24, 32, 48, 64};
#ifdef Q_OS_WIN
    sizes << 128 << 256;
#endif
    for (const int size : sizes) {
        // Read as PNG: the image-format plugins stay unloaded before page 1's first paint.
        icon.addPixmap(
            pngPixmap(QStringLiteral(":/qnsyncsetup/com.quintra.qnsyncsetup-%1.png").arg(size)));
    }
    return icon;
}

namespace {

// Sets the icon on the turn of the event loop after the watched window's first paint, and goes.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(programIcon()); });
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void setProgramIconAfterFirstPaint(QWidget* window) {
    window->installEventFilter(new FirstPaintWatch(window));
}
