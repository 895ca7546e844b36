/*
 * Works the wizard from its start to the last page by clicks and keys, in the page order that
 * walkToFinish fixes. A page's choices go in before the button that leaves it. The current page is
 * checked before leaving, so a step that did not advance shows at the next check. Page 5 is worked
 * only for e-mail.
 */
#include "PageWalk.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "UserInput.h"

namespace {

void tick(WizardHarness& h, int page, const QString& array, const QList<int>& indexes) {
    // Each index gets one click, so on a check box a repeated index would undo the first click.
    for (int index : indexes) {
        h.click(page, QStringLiteral("%1(%2)").arg(array).arg(index));
    }
}

void next(WizardHarness& h, int page) {
    // A failed comparison returns from this helper alone, without the click; the walk itself goes
    // on.
    QCOMPARE(h.flow.current()->number(), page);
    h.click(page, QStringLiteral("Command2"));
}

void databasePage(WizardHarness& h, const WalkChoices& c) {
    if (c.versionFive) {
        h.click(1, QStringLiteral("Check1"));
    }
    h.click(1, QStringLiteral("Option3(%1)").arg(c.syncVia));
    // The answer must be queued before the click that opens the dialog, or the prompt finds
    // nothing scripted and cancels.
    h.prompt.chooseNextFile(c.engine);
    h.click(1, QStringLiteral("Command5"));
    h.prompt.chooseNextFile(c.database);
    h.click(1, QStringLiteral("Command4"));
    if (c.dbType) {
        h.click(1, QStringLiteral("Option1(%1)").arg(*c.dbType));
    }
    pickEntry(h.control<QComboBox>(1, QStringLiteral("Combo1")), c.user);
    next(h, 1);
}

void eMailPage(WizardHarness& h, const WalkChoices& c) {
    auto* list = h.control<QListWidget>(5, QStringLiteral("List1"));
    for (const auto& [row, user] : c.assignments) {
        QListWidgetItem* item = list->item(row);
        QVERIFY(item);
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        pickEntry(h.control<QComboBox>(5, QStringLiteral("Combo2")), user);
        h.click(5, QStringLiteral("Command4"));
    }
    retype(h.control<QLineEdit>(5, QStringLiteral("Text2")), c.errorsTo);
    next(h, 5);
}

void completionPage(WizardHarness& h, const WalkChoices& c) {
    QCOMPARE(h.flow.current()->number(), 6);
    if (c.reset) {
        retype(h.control<QLineEdit>(6, QStringLiteral("Text4(0)")), c.reset->first);
        retype(h.control<QLineEdit>(6, QStringLiteral("Text4(1)")), c.reset->second);
    }
    if (!c.shortcutName.isEmpty()) {
        retype(h.control<QLineEdit>(6, QStringLiteral("Text5")), c.shortcutName);
    }
    h.click(6, QStringLiteral("Command1"));
}

}  // namespace

void walkToFinish(WizardHarness& h, const WalkChoices& c) {
    h.flow.start();
    databasePage(h, c);
    tick(h, 2, QStringLiteral("Check1"), c.days);
    if (c.closeWhenDone) {
        h.click(2, QStringLiteral("Check2"));
    }
    if (c.wait) {
        h.click(2, QStringLiteral("Check3"));
    }
    next(h, 2);
    tick(h, 3, QStringLiteral("Check2"), c.hours);
    h.click(3, QStringLiteral("Option1(%1)").arg(c.minuteOption));
    next(h, 3);
    next(h, 4);
    if (c.syncVia == Via::EMail) {
        eMailPage(h, c);
    }
    completionPage(h, c);
}
