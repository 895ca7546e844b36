#include "wizard/ArrivalGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "wizard/WizardPage.h"

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isMousePress(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

// Whether a key event can press a button: Space on a button, Enter or Return anywhere (it
// presses a dialog's default button).
bool pressesButton(const QWidget* receiver, const QKeyEvent* key) {
    return isEnter(key->key()) ||
           (key->key() == Qt::Key_Space && qobject_cast<const QAbstractButton*>(receiver));
}

}  // namespace

ArrivalGuard::ArrivalGuard(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {
    QCoreApplication::instance()->installEventFilter(this);
}

ArrivalGuard::~ArrivalGuard() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void ArrivalGuard::arrive(const WizardPage* page) {
    page_ = {page, gesture_, {}};
    box_ = {};
}

void ArrivalGuard::settle() {
    page_.shown = clock_();
}

// While the window is coming up, and for the double-click interval after.
bool ArrivalGuard::within(const Arrival& arrival, const QDateTime& now) {
    if (!arrival.shown.isValid()) {
        return true;
    }
    const qint64 elapsed = arrival.shown.msecsTo(now);
    return elapsed >= 0 && elapsed < QApplication::doubleClickInterval();
}

// Takes a press into the gesture it continues, or starts a new one with it; an event without a
// time starts a new one.
quint64 ArrivalGuard::notePress(const QInputEvent* event) {
    const quint64 time = event->timestamp();
    const bool continues = time != 0 && lastPress_ != 0 && time >= lastPress_ &&
                           time - lastPress_ < quint64(QApplication::doubleClickInterval());
    if (!continues) {
        ++gesture_;
    }
    lastPress_ = time;
    return gesture_;
}

bool ArrivalGuard::swallowsOnPage(const QWidget* receiver, const QEvent* event,
                                  quint64 gesture) const {
    const auto* page = qobject_cast<const WizardPage*>(receiver->window());
    const bool navigation = page->isNavigationButton(receiver);
    const bool arriving = page == page_.window &&
                          ((gesture != 0 && gesture == page_.gesture) || within(page_, clock_()));
    if (isMousePress(event->type())) {
        return navigation && arriving;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->isAutoRepeat()) {
        return true;
    }
    return event->type() == QEvent::KeyPress && arriving && (navigation || isEnter(key->key()));
}

// While a page is being brought up, and for the double-click interval after its activation step
// has ended, its navigation buttons take no mouse press and no Space, Enter or Return, and none of
// its controls takes Enter or Return. Auto-repeated presses of those keys never reach a page's
// buttons, nor Enter or Return any control of a page.
//
// Presses on navigation buttons (mouse presses, and Space, Enter or Return) each within the
// double-click interval of the one before, by the events' own times, make one gesture: a page
// that arrived during a gesture takes none of its later presses, however long the arrival took.
// A message box that an arrival opens takes no key or click of that gesture, nor any within the
// interval after it was shown.
bool ArrivalGuard::swallows(const QWidget* receiver, const QEvent* event) {
    const bool onBox = box_.window && receiver->window() == box_.window;
    const auto* page = qobject_cast<const WizardPage*>(receiver->window());
    if (!onBox && !page) {
        return false;
    }
    const bool mouse = isMousePress(event->type());
    const auto* key = mouse ? nullptr : static_cast<const QKeyEvent*>(event);
    if (key && !pressesButton(receiver, key) && !(onBox && event->type() == QEvent::KeyPress)) {
        return false;
    }
    // Presses that could press a navigation button, or a box, make the gestures.
    const bool pressed = mouse || (event->type() == QEvent::KeyPress && !key->isAutoRepeat());
    const bool gesturePress = pressed && (onBox || key || page->isNavigationButton(receiver));
    const quint64 gesture = gesturePress ? notePress(static_cast<const QInputEvent*>(event)) : 0;
    if (onBox) {
        return pressed && (gesture == box_.gesture || within(box_, clock_()));
    }
    return swallowsOnPage(receiver, event, gesture);
}

bool ArrivalGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    auto* widget = static_cast<QWidget*>(watched);
    // A box shown while a page comes up belongs to that arrival.
    if (type == QEvent::Show && widget->isWindow() && qobject_cast<QDialog*>(widget) &&
        page_.window && !page_.shown.isValid()) {
        box_ = {widget, gesture_, clock_()};
    }
    const bool press = isMousePress(type) || type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (press && swallows(widget, event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}
