#include "PageWalk.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Replaces a box's text by typing, as a user would.
void Retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Picks an entry of a combo box's list with the keyboard.
void PickEntry(QComboBox* combo, const QString& entry) {
    const int index = combo->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    combo->showPopup();
    combo->view()->setCurrentIndex(combo->view()->model()->index(index, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
}

void Tick(WizardHarness& h, int page, const QString& array, const QList<int>& indexes) {
    for (int index : indexes) {
        h.Click(page, QStringLiteral("%1(%2)").arg(array).arg(index));
    }
}

void Next(WizardHarness& h, int page) {
    QCOMPARE(h.flow.Current()->Number(), page);
    h.Click(page, QStringLiteral("Command2"));
}

void DatabasePage(WizardHarness& h, const WalkChoices& c) {
    if (c.versionFive) {
        h.Click(1, QStringLiteral("Check1"));
    }
    h.Click(1, QStringLiteral("Option3(%1)").arg(c.syncVia));
    h.prompt.ChooseNextFile(c.engine);
    h.Click(1, QStringLiteral("Command5"));
    h.prompt.ChooseNextFile(c.database);
    h.Click(1, QStringLiteral("Command4"));
    if (c.dbType) {
        h.Click(1, QStringLiteral("Option1(%1)").arg(*c.dbType));
    }
    PickEntry(h.Control<QComboBox>(1, QStringLiteral("Combo1")), c.user);
    Next(h, 1);
}

void EMailPage(WizardHarness& h, const WalkChoices& c) {
    auto* list = h.Control<QListWidget>(5, QStringLiteral("List1"));
    for (const auto& [row, user] : c.assignments) {
        QListWidgetItem* item = list->item(row);
        QVERIFY(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        PickEntry(h.Control<QComboBox>(5, QStringLiteral("Combo2")), user);
        h.Click(5, QStringLiteral("Command4"));
    }
    Retype(h.Control<QLineEdit>(5, QStringLiteral("Text2")), c.errorsTo);
    Next(h, 5);
}

void CompletionPage(WizardHarness& h, const WalkChoices& c) {
    QCOMPARE(h.flow.Current()->Number(), 6);
    if (c.reset) {
        Retype(h.Control<QLineEdit>(6, QStringLiteral("Text4(0)")), c.reset->first);
        Retype(h.Control<QLineEdit>(6, QStringLiteral("Text4(1)")), c.reset->second);
    }
    if (!c.shortcutName.isEmpty()) {
        Retype(h.Control<QLineEdit>(6, QStringLiteral("Text5")), c.shortcutName);
    }
    h.Click(6, QStringLiteral("Command1"));
}

}  // namespace

void WalkToFinish(WizardHarness& h, const WalkChoices& c) {
    h.flow.Start();
    DatabasePage(h, c);
    Tick(h, 2, QStringLiteral("Check1"), c.days);
    if (c.closeWhenDone) {
        h.Click(2, QStringLiteral("Check2"));
    }
    if (c.wait) {
        h.Click(2, QStringLiteral("Check3"));
    }
    Next(h, 2);
    Tick(h, 3, QStringLiteral("Check2"), c.hours);
    h.Click(3, QStringLiteral("Option1(%1)").arg(c.minuteOption));
    Next(h, 3);
    Next(h, 4);
    if (c.syncVia == Via::EMail) {
        EMailPage(h, c);
    }
    CompletionPage(h, c);
}
