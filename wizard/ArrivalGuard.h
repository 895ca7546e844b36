#pragma once

#include <QObject>
#include <QPointer>

#include "core/Clock.h"

class QInputEvent;
class WizardPage;

// Keeps a press from carrying over a page change. Next, Finish and Previous stand at the same
// place on every page, so the second click of a double click, or a key held down, would otherwise
// press a button of the page it has just brought up, or of a message box its arrival opened.
class ArrivalGuard : public QObject {
    Q_OBJECT
public:
    // `clock` measures the interval after an arrival; it must outlive the guard.
    explicit ArrivalGuard(const Clock& clock, QObject* parent = nullptr);
    ~ArrivalGuard() override;

    // `page` is being shown; its activation step is about to run.
    void arrive(const WizardPage* page);
    // The activation step has ended: the interval starts now.
    void settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the guard knows of one window brought up by a gesture: the page, or a box its
    // arrival opened.
    struct Arrival {
        QPointer<const QWidget> window;
        quint64 gesture = 0;  // the gesture it arrived during
        QDateTime shown;      // when the interval after it starts; invalid while it is coming up
    };

    static bool within(const Arrival& arrival, const QDateTime& now);
    quint64 notePress(const QInputEvent* event);
    bool swallows(const QWidget* receiver, const QEvent* event);
    bool swallowsOnPage(const QWidget* receiver, const QEvent* event, quint64 gesture) const;

    const Clock& clock_;
    Arrival page_;
    Arrival box_;
    quint64 gesture_ = 0;    // the latest gesture
    quint64 lastPress_ = 0;  // the time of its latest press, by the event; 0: not known
};
