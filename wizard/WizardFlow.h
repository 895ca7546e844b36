#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <memory>

#include "wizard/ArrivalGuard.h"
#include "wizard/WizardPage.h"

class QNSyncWinzardMod;
class Prompt;
struct WizardSettings;

// The order of the pages, their creation, showing and hiding, and the end of the program.
// It knows the pages only through the makers and routes it is given.
class WizardFlow : public QObject {
    Q_OBJECT
public:
    static constexpr int PageCount = 6;
    using PageMaker = std::function<WizardPage*(const WizardContext&)>;
    // Where a page's Next or Previous leads, as the page says from the settings when the button
    // is pressed; 0 for nowhere.
    using Route = std::function<int(const WizardSettings&)>;
    struct PageEntry {
        PageMaker make;
        Route next;
        Route previous;
    };
    using PageMakers = std::array<PageEntry, PageCount>;

    // `saveChoices`, when given, is handed to the pages to keep the choices at Finish.
    WizardFlow(QNSyncWinzardMod& module, Prompt& prompt, PageMakers makers,
               std::function<void()> onEnd, Completion::SaveChoices saveChoices = {});
    ~WizardFlow() override;

    // Shows page 1 and runs its activation step.
    void start();
    // The moves, made after the page's own checks and storing, to where the page's route leads.
    void next(int fromPage);
    void previous(int fromPage);
    // Exit, Finish and the window system's close request: every page is hidden, every database
    // handle released, and the program ends.
    void end();

    bool ended() const { return ended_; }
    WizardPage* page(int number) const;  // null until a move first leads to it
    WizardPage* current() const { return current_; }

signals:
    void pageActivated(int number);

private:
    void follow(int fromPage, Route PageEntry::*route);
    void showPage(int number);
    WizardPage* createPage(int number);

    QNSyncWinzardMod& module_;
    Prompt& prompt_;
    PageMakers makers_;
    std::function<void()> onEnd_;
    Completion::SaveChoices saveChoices_;
    std::array<std::unique_ptr<WizardPage>, PageCount> pages_;
    WizardPage* current_ = nullptr;
    bool ended_ = false;
    ArrivalGuard arrivalGuard_;  // on the module's clock, so tests can move time on
};
