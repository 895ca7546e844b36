#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class WizardPage;

// Keeps a press from carrying over a page change. Next, Finish and Previous stand at the same
// place on every page, so the second click of a double click, or a key held down, would otherwise
// press a button of the page it has just brought up. While a page is being brought up, and for
// the double-click interval after its activation step has ended, its navigation buttons take no
// mouse press and no Space, Enter or Return, and none of its controls takes Enter or Return.
// Auto-repeated presses of those keys never reach a page's buttons, nor Enter or Return any
// control of a page.
class ArrivalGuard : public QObject {
    Q_OBJECT
public:
    explicit ArrivalGuard(QObject* parent = nullptr);
    ~ArrivalGuard() override;

    // `page` is being shown; its activation step is about to run.
    void Arrive(const WizardPage* page);
    // The activation step has ended: the interval starts now.
    void Settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Settling() const;
    bool Swallows(const QWidget* receiver, const QEvent* event) const;

    QPointer<const WizardPage> page_;
    bool activating_ = false;
    QElapsedTimer settled_;
};
