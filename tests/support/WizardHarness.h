#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include "ScriptedPrompt.h"
#include "core/QNSyncWinzardMod.h"
#include "pages/WizardPages.h"
#include "wizard/PageFont.h"
#include "wizard/WizardFlow.h"

// The real wizard with its real pages, its prompts scripted and its end recorded.
class WizardHarness {
public:
    WizardHarness() : WizardHarness(wizardPages()) {}
    explicit WizardHarness(WizardFlow::PageMakers makers)
        : WizardHarness(std::move(makers), prompt) {}
    WizardHarness(WizardFlow::PageMakers makers, Completion::SaveChoices saveChoices)
        : WizardHarness(std::move(makers), prompt, std::move(saveChoices)) {}
    // The same with `prompts` answering instead of the script, e.g. the real message boxes.
    // `saveChoices` keeps the choices at Finish, as --save-answers does.
    WizardHarness(WizardFlow::PageMakers makers, Prompt& prompts,
                  Completion::SaveChoices saveChoices = {})
        : flow(
              module, prompts, std::move(makers), [this] { ++ends; }, std::move(saveChoices)) {
        // As the program does at start, for the translation installed now.
        choosePageFont(wizardPageSpecs());
        module.now = [this] { return now; };
        // The harness clicks as a user who looks at each page before pressing a button on it: a
        // page just shown takes no press within the double-click interval. Tests of that guard
        // set the interval back.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    }

    QNSyncWinzardMod module;
    ScriptedPrompt prompt;
    int ends = 0;
    QDateTime now{QDate(2001, 3, 4), QTime(10, 31, 59)};
    WizardFlow flow;

    WizardSettings& settings() { return module.Settings; }

    // The settings as pages 1 to 5 leave them for a site on `database`, for a test that moves
    // straight to a later page.
    void setAsPagesLeaveThem(const QString& database, qint16 dbType, qint16 syncVia) {
        WizardSettings& shared = settings();
        shared.DatabasePath = database;
        shared.DbType = dbType;
        shared.SyncVia = syncVia;
        shared.AppVersion = 5;
        shared.SyncUser = QStringLiteral("SYNC");
        shared.SyncPath = QStringLiteral("D:\\SYNC");
        shared.ErrorsTo = QStringLiteral("ops");
        shared.ExePath = QStringLiteral("/opt/quintra/QNSync.exe");
        shared.CommandArgs = QStringLiteral("/db=site.qnd /user=SYNC");
    }

    WizardPage* page(int number) const { return flow.page(number); }

    template <class T>
    T* control(int page, const QString& name) const {
        WizardPage* owner = flow.page(page);
        return owner ? owner->findChild<T*>(name) : nullptr;
    }

    // Clicks a button of a page as the user would, with the mouse.
    void click(int page, const QString& name) const {
        auto* button = control<QAbstractButton>(page, name);
        QVERIFY2(button, qPrintable(QStringLiteral("no button %1 on page %2").arg(name).arg(page)));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    int visiblePageCount() const {
        int visible = 0;
        for (int n = 1; n <= WizardFlow::PageCount; ++n) {
            visible += flow.page(n) && flow.page(n)->isVisible() ? 1 : 0;
        }
        return visible;
    }
};
