#include "wizard/WizardFlow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "core/Logging.h"
#include "core/QNSyncWinzardMod.h"
#include "wizard/Accessibility.h"
#include "wizard/PageStyle.h"

WizardFlow::WizardFlow(QNSyncWinzardMod& module, Prompt& prompt, PageMakers makers,
                       std::function<void()> onEnd, Completion::SaveChoices saveChoices)
    : module_(module),
      prompt_(prompt),
      makers_(std::move(makers)),
      onEnd_(std::move(onEnd)),
      saveChoices_(std::move(saveChoices)),
      arrivalGuard_(module.now) {
    installPageAccessibility();
    PageStyle::install();
}

WizardFlow::~WizardFlow() {
    ended_ = true;  // pages being destroyed must not try to end the program again
    for (auto& page : pages_) {
        page.reset();
    }
    module_.releaseHandles();
}

void WizardFlow::start() {
    showPage(1);
}

void WizardFlow::next(int fromPage) {
    follow(fromPage, &PageEntry::next);
}

void WizardFlow::previous(int fromPage) {
    follow(fromPage, &PageEntry::previous);
}

void WizardFlow::follow(int fromPage, Route PageEntry::*route) {
    if (fromPage < 1 || fromPage > PageCount) {
        return;
    }
    if (const int target = (makers_[fromPage - 1].*route)(module_.Settings)) {
        showPage(target);
    }
}

void WizardFlow::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    for (auto& page : pages_) {
        if (page) {
            page->hide();
        }
    }
    current_ = nullptr;
    module_.releaseHandles();
    qCDebug(lcFlow) << "the wizard ends";
    if (onEnd_) {
        onEnd_();
    }
}

WizardPage* WizardFlow::page(int number) const {
    return number >= 1 && number <= PageCount ? pages_[number - 1].get() : nullptr;
}

WizardPage* WizardFlow::createPage(int number) {
    auto& slot = pages_[number - 1];
    slot.reset(makers_[number - 1].make(WizardContext{module_, prompt_, saveChoices_}));
    connect(slot.get(), &WizardPage::previousRequested, this, [this, number] { previous(number); });
    connect(slot.get(), &WizardPage::nextRequested, this, [this, number] { next(number); });
    connect(slot.get(), &WizardPage::endRequested, this, &WizardFlow::end);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        slot->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, slot->size(),
                                              screen->availableGeometry()));
    }
    return slot.get();
}

void WizardFlow::showPage(int number) {
    if (ended_) {
        return;
    }
    WizardPage* target = page(number) ? page(number) : createPage(number);
    WizardPage* leaving = current_;
    arrivalGuard_.arrive(target);
    target->show();
    // The focused control shows its focus mark from the start: showing a window clears the mark,
    // which the toolkit draws on check boxes, option buttons and drop-down lists again only
    // after a key has moved the focus.
    target->setAttribute(Qt::WA_KeyboardFocusChange);
    target->raise();
    target->activateWindow();
    if (leaving && leaving != target) {
        leaving->hide();
    }
    current_ = target;
    // The activation step may wait on the database for seconds: the page is drawn first, so the
    // user does not look at the page that was left meanwhile. Input waits until the step ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (ended_) {
        // A close request came meanwhile: the page writes nothing after the program was told to
        // end.
        qCDebug(lcFlow) << "page" << number << "not activated: the wizard ends";
        return;
    }
    target->repaint();
    target->runActivation();
    arrivalGuard_.settle();
    qCDebug(lcFlow) << "page" << number << "shown and active";
    emit pageActivated(number);
}
