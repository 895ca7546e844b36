#include "wizard/ArrivalGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include "wizard/WizardPage.h"

namespace {

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

ArrivalGuard::ArrivalGuard(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

ArrivalGuard::~ArrivalGuard() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void ArrivalGuard::Arrive(const WizardPage* page) {
    page_ = page;
    activating_ = true;
}

void ArrivalGuard::Settle() {
    activating_ = false;
    settled_.start();
}

bool ArrivalGuard::Settling() const {
    return activating_ ||
           (settled_.isValid() && settled_.elapsed() < QApplication::doubleClickInterval());
}

bool ArrivalGuard::Swallows(const QWidget* receiver, const QEvent* event) const {
    const auto* page = qobject_cast<const WizardPage*>(receiver->window());
    if (!page) {
        return false;
    }
    const bool navigation = page->IsNavigationButton(receiver);
    const bool arriving = page == page_ && Settling();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return navigation && arriving;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const bool pressesButton = qobject_cast<const QAbstractButton*>(receiver) &&
                                       (key->key() == Qt::Key_Space || IsEnter(key->key()));
            if (!pressesButton && !IsEnter(key->key())) {
                return false;
            }
            if (key->isAutoRepeat()) {
                return true;
            }
            return event->type() == QEvent::KeyPress && arriving &&
                   (navigation || IsEnter(key->key()));
        }
        default:
            return false;
    }
}

bool ArrivalGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (press && watched->isWidgetType() && Swallows(static_cast<QWidget*>(watched), event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}
