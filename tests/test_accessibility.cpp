// The pages as a screen reader and a keyboard user meet them: page windows named by their
// captions, boxes named by the labels before them, names that follow changed captions, and Enter
// and the arrow keys doing what a click does.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "WizardHarness.h"
#include "wizard/NoteView.h"

namespace {

// On page 5 this database lists a single partner, Head Office, because its own site 2 is left out.
// Site 1 has one user, SYNCHQ, so choosing that entry fills Combo2 with exactly one name. Tests
// that check for a count of 1 in List1 or Combo2 rest on both facts.
const QString remoteSite =
    packageSql("R", 2) +
    sitesSql({{2, "Eastern Branch", "East", 1000001, 400.75}, {1, "Head Office", "HQ", 1, 100.5}}) +
    usersSql({{"SYNCHQ", 1, "sync@hq.example"}});

// Two users belong to site 2 and one to site 1. Page 1 offers the two of site 2, so Combo1 holds
// two entries, and the order given here is the order in which Down meets them: Tom Baker, then
// SYNCEAST.
const QString RemoteSiteWithUsers =
    packageSql("R", 2) +
    sitesSql({{2, "Eastern Branch", "East", 1000001, 400.75}, {1, "Head Office", "HQ", 1, 100.5}}) +
    usersSql({{"Tom Baker", 2}, {"SYNCEAST", 2}, {"SYNCHQ", 1}});

// Site 1 is the database's own, so List1 holds the other two: row 0 is Eastern Branch and row 1 is
// Western Branch. Tests that choose row 1 or press Down depend on this order.
const QString MasterOfTwo =
    packageSql("M", 1) + sitesSql({{1, "Head Office", "HQ", 1, 100.5},
                                   {3, "Eastern Branch", "East", 1000001, 400.75},
                                   {4, "Western Branch", "West", 2000001, 500.25}});

const QString MasterSite =
    packageSql("M", 1) +
    sitesSql({{1, "Head Office", "HQ", 1, 100.5}, {3, "Eastern Branch", "East", 1000001, 400.75}});

// The fallback texts stand in for a missing interface, so a comparison fails with a readable value
// instead of dereferencing null. A null object gets the same answer, because
// queryAccessibleInterface() returns null for it.
QString spoken(QObject* object, QAccessible::Text text = QAccessible::Name) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(text) : QStringLiteral("<not accessible>");
}

QAccessible::Role roleOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

// A key press or release as the keyboard sends it, auto-repeated or not.
void sendKey(QWidget* target, QEvent::Type type, int key, bool autoRepeat) {
    // sendEvent() delivers the event before it returns and takes no ownership, so the event can
    // live on the stack. The auto-repeat flag is the reason for this helper: QTest::keyClick()
    // sends a fresh press and release and has no argument for it.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}

// The entry of a list a screen reader is told has the focus, and whether it is chosen.
struct FocusedEntry {
    QString name;
    bool chosen = false;
};

FocusedEntry focusedEntryOf(QListWidget* list) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    for (int index = 0; index < accessible->childCount(); ++index) {
        QAccessibleInterface* entry = accessible->child(index);
        if (entry && entry->state().focused) {
            return {entry->text(QAccessible::Name), bool(entry->state().selected)};
        }
    }
    return {QStringLiteral("<none>"), false};
}

// A combo box's text as a screen reader reads it over the bridge.
QString textOf(QWidget* combo) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(combo);
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    // Reading from 0 to characterCount() gives the whole text. A control without a text interface
    // yields "<no text>", so it cannot pass for a box that is merely empty.
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

}  // namespace

// A test here builds a harness of its own, writes a database into dir_, reaches a page through
// show() and then compares what the accessible interface says with what the widgets hold. The
// temporary folder is the state the tests share; settings, flow and prompt belong to each harness.
class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    // Each test passes databaseWith() a file name that no other test uses, so one test's database
    // is not taken for another's. The rows of a data-driven test do reuse their test's name. The
    // folder goes away with the test object.
    QTemporaryDir dir_;

    // Page `number` shown and active, reached with the e-mail transport on `database`.
    WizardPage* show(WizardHarness& harness, int number, const QString& database,
                     qint16 dbType = Db::Remote) {
        // The settings are filled in before the flow moves, so the page that arrives already finds
        // the database, its type and the transport. Tests that look for a changed SyncVia can rely
        // on it being e-mail at this point.
        harness.settings().DatabasePath = database;
        harness.settings().DbType = dbType;
        harness.settings().SyncVia = Via::EMail;
        harness.settings().SyncUser = QStringLiteral("SYNCHQ");
        // Page 1 is where the flow starts and has no page before it, so it cannot be reached with
        // next(). For page 5 the call is next(4), which goes straight there without showing pages
        // 1 to 4 first.
        if (number == 1) {
            harness.flow.start();
        } else {
            harness.flow.next(number - 1);  // with e-mail every page follows the one before
        }
        WizardPage* page = harness.flow.current();
        // The order of the checks matters: the number is read once the page is known to exist, and
        // the wait for activation comes last. A widget has the keyboard focus only in an active
        // window, so tests that set focus need this wait. Failure is reported as null, because
        // QVERIFY returns without a value and cannot be used in a function that returns a pointer;
        // callers check the result.
        if (!page || page->number() != number || !QTest::qWaitForWindowActive(page)) {
            return nullptr;
        }
        return page;
    }

private slots:
    // Qt Test runs these private slots in the order they are declared. A slot whose name ends in
    // _data is not a test itself: it fills the table for the slot of the same name, which then
    // runs once for each row. Renaming one of a pair without the other breaks the link.
    void pageIsAWindowNamedByItsCaption_data();
    void pageIsAWindowNamedByItsCaption();
    void boxIsNamedByTheLabelBeforeIt_data();
    void boxIsNamedByTheLabelBeforeIt();
    void sameCaptionsAreToldApart();
    void screenReaderToggleActsAsAClick_data();
    void screenReaderToggleActsAsAClick();
    void siteListHeadingIsSpokenAsShown_data();
    void siteListHeadingIsSpokenAsShown();
    void enterOnAFocusedButtonPressesIt_data();
    void enterOnAFocusedButtonPressesIt();
    void heldEnterDoesNotRunThroughThePages();
    void enterInATextBoxDoesNothing();
    void arrowKeysChooseTheOnlySite_data();
    void arrowKeysChooseTheOnlySite();
    void enterChoosesTheSiteAgainAfterCancel();
    void chosenUserIsReadFromTheComboBox();
    void comboBoxReadsAsTheEntryShown_data();
    void comboBoxReadsAsTheEntryShown();
    void siteListSaysItsCurrentEntryOnFocus_data();
    void siteListSaysItsCurrentEntryOnFocus();
    void addLeavesTheFocusOnTheChangedEntry();
    void noteIsReadLineByLine();
    void focusMarkShowsOnArrival_data();
    void focusMarkShowsOnArrival();
    void pageTakesTheKeyboardBackAfterTheOpenDialog_data();
    void pageTakesTheKeyboardBackAfterTheOpenDialog();
};

void AccessibilityTest::pageIsAWindowNamedByItsCaption_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << 1 << "Vantrel Database Setup";
    QTest::newRow("2") << 2 << "Vantrel Interval Setup";
    QTest::newRow("3") << 3 << "Vantrel Time Setup";
    QTest::newRow("4") << 4 << "Vantrel Setup for Network";
    QTest::newRow("5") << 5 << "Vantrel Setup for EMail";
    QTest::newRow("6") << 6 << "Vantrel Complete Setup";
}

// Role and name are asked of the accessible interface and not of windowTitle(), so a caption that
// is drawn on the window but does not reach a screen reader fails here.
void AccessibilityTest::pageIsAWindowNamedByItsCaption() {
    QFETCH(int, number);
    QFETCH(QString, caption);
    WizardHarness harness;
    WizardPage* page = show(harness, number, databaseWith(dir_, "window.qnd", remoteSite));
    QVERIFY(page);
    QCOMPARE(roleOf(page), QAccessible::Window);
    QCOMPARE(spoken(page), caption);
}

void AccessibilityTest::boxIsNamedByTheLabelBeforeIt_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");  // empty: the box has a name of its own
    QTest::addColumn<QString>("name");

    // addRow() formats the row's name, so the first one is "page 1 Text1" and can be run alone by
    // that name. The box and label are object names for findChild(), with an index in parentheses
    // where several controls share a base name.
    auto row = [](int number, const char* box, const char* label, const QString& name) {
        QTest::addRow("page %d %s", number, box) << number << box << label << name;
    };
    row(1, "Text1", "Label1(1)", "QNSync.exe location");
    row(1, "Text2", "Label1(0)", "Quintra Database Path");
    row(1, "Combo1", "Label2(2)",
        "Quintra user for this site (you must have this user associated with this site in QN "
        "ADMIN for synchronization to work).");
    row(2, "Text1", "Label1(0)",
        "Synchronization Interval (The frequency Vantrel will wake up to see if it is time to run "
        "sync: one hour is recomended).");
    // The empty label turns off the buddy check for this box, because no label stands before it;
    // only its spoken name is compared.
    row(2, "Combo1", "", "Synchronization Interval unit");
    row(4, "Drive1", "Label2(0)", "Directory where sync files should be stored (SyncPath)");
    row(4, "Dir1", "Label2(1)", "Folder where sync files should be stored (SyncPath)");
    row(5, "Text2", "Label1", "EMail errors to");
    row(5, "List1", "Label2(3)", "Email for Corporate Site");
    row(5, "Combo2", "Label2(0)",
        "Sync user for this site (Must have user's site set to this site)");
    row(5, "Text1", "Label2(2)", "Send sync files to EMail address");
    row(6, "Text4(0)", "Label1(1)", "Reset last extract date");
    row(6, "Text4(1)", "Label1(2)", "Reset last extract Time");
    row(6, "Text5", "Label1(3)", "Vantrel shortcut name");
    row(6, "Text3", "Label1(0)", "Set Up Note");
}

// Named by what it is for, never by what it holds: page 6's shortcut box shows "Vantrel".
void AccessibilityTest::boxIsNamedByTheLabelBeforeIt() {
    QFETCH(int, number);
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(QString, name);
    WizardHarness harness;
    WizardPage* page = show(harness, number, databaseWith(dir_, "boxes.qnd", remoteSite));
    QVERIFY(page);
    auto* control = page->findChild<QWidget*>(box);
    QVERIFY(control);
    // The buddy is checked as well as the name, because Qt takes a control's name from the label
    // whose buddy it is when no accessible name was set. Checking the link shows which label the
    // box belongs to, while the name check shows the words.
    if (!label.isEmpty()) {
        auto* before = page->findChild<QLabel*>(label);
        QVERIFY(before);
        QCOMPARE(before->buddy(), control);
    }
    QCOMPARE(spoken(control), name);
}

// Both buttons read "Browse"; what each browses for is in its description.
void AccessibilityTest::sameCaptionsAreToldApart() {
    WizardHarness harness;
    WizardPage* page = show(harness, 1, databaseWith(dir_, "browse.qnd", remoteSite));
    QVERIFY(page);
    // The two lists run in parallel: Command5 goes with the first description and Command4 with
    // the second. An entry added to one needs its partner at the same position in the other, since
    // the loop counts names and indexes both.
    const QStringList names{"Command5", "Command4"};
    const QStringList descriptions{"Browse for the Vantrel program",
                                   "Browse for the site database"};
    for (int i = 0; i < names.size(); ++i) {
        auto* button = page->findChild<QPushButton*>(names[i]);
        QCOMPARE(spoken(button), QStringLiteral("Browse"));
        QCOMPARE(spoken(button, QAccessible::Description), descriptions[i]);
    }
}

void AccessibilityTest::screenReaderToggleActsAsAClick_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("role");
    QTest::newRow("option button") << "Option3(0)" << int(QAccessible::RadioButton);
    QTest::newRow("check box") << "Check1" << int(QAccessible::CheckBox);
}

// The page's own handler runs: the transport shown is e-mail, and toggling "Network" stores it;
// the version box empties the paths.
void AccessibilityTest::screenReaderToggleActsAsAClick() {
    QFETCH(QString, button);
    QFETCH(int, role);
    WizardHarness harness;
    WizardPage* page = show(harness, 1, databaseWith(dir_, "toggle.qnd", remoteSite));
    QVERIFY(page);
    auto* path = page->findChild<QLineEdit*>("Text1");
    // The path is filled so that the "check box" row has something to lose. With a box that was
    // empty from the start, the later isEmpty() check would prove nothing.
    path->setText(QStringLiteral("C:\\QNSYNC.EXE"));
    auto* toggled = page->findChild<QAbstractButton*>(button);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(toggled);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), toggled->text());
    // The starting state is pinned to unchecked, so the checks after the action see a change and
    // not a state that was already there.
    QVERIFY(!accessible->state().checked);
    // The toggle goes through the action interface, the way assistive technology asks for it, with
    // no mouse or key event involved. A handler tied only to mouse or key events would leave the
    // settings untouched, and the checks on AppVersion and SyncVia below would fail.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(toggled->isChecked());
    QVERIFY(accessible->state().checked);
    if (button == QStringLiteral("Check1")) {
        QVERIFY(path->text().isEmpty());
        QCOMPARE(harness.settings().AppVersion, qint16(5));
    } else {
        QCOMPARE(harness.settings().SyncVia, Via::Network);
    }
}

void AccessibilityTest::siteListHeadingIsSpokenAsShown_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("dbType");
    QTest::addColumn<QString>("heading");
    QTest::newRow("remote") << remoteSite << int(Db::Remote) << "Email for Corporate Site";
    QTest::newRow("master") << MasterSite << int(Db::Master)
                            << "Email for Remote Sites receiving Sync Files";
}

// The label's text depends on the database type, so it can change after the page was built. Label
// text, spoken label and spoken list name are all compared with one string, which catches an
// accessible name left over from an earlier caption.
void AccessibilityTest::siteListHeadingIsSpokenAsShown() {
    QFETCH(QString, rows);
    QFETCH(int, dbType);
    QFETCH(QString, heading);
    WizardHarness harness;
    WizardPage* page = show(harness, 5, databaseWith(dir_, "heading.qnd", rows), qint16(dbType));
    QVERIFY(page);
    auto* label = page->findChild<QLabel*>("Label2(3)");
    QCOMPARE(label->text(), heading);
    QCOMPARE(spoken(label), heading);
    QCOMPARE(spoken(page->findChild<QListWidget*>("List1")), heading);
}

void AccessibilityTest::enterOnAFocusedButtonPressesIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("landsOn");
    // All rows start on page 3. Next leads to page 4, and Previous to page 2.
    QTest::newRow("Return on Next") << "Command2" << int(Qt::Key_Return) << 4;
    QTest::newRow("keypad Enter on Next") << "Command2" << int(Qt::Key_Enter) << 4;
    QTest::newRow("Return on Previous") << "Command3" << int(Qt::Key_Return) << 2;
}

void AccessibilityTest::enterOnAFocusedButtonPressesIt() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, landsOn);
    WizardHarness harness;
    WizardPage* page = show(harness, 3, databaseWith(dir_, "enter.qnd", remoteSite));
    QVERIFY(page);
    auto* focused = page->findChild<QPushButton*>(button);
    focused->setFocus(Qt::TabFocusReason);
    QVERIFY(focused->hasFocus());
    // A real keypad Enter arrives with KeypadModifier set, so the test sends it that way. A
    // handler that accepts the key only without modifiers would pass for Return and fail on this
    // row.
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(focused, Qt::Key(key), keypad);
    QCOMPARE(harness.flow.current()->number(), landsOn);
    QVERIFY(harness.prompt.messages.isEmpty());
}

// The key goes down on page 2's Next and comes up there, which moves on; the auto-repeated
// presses that follow reach page 3's Next and must not move on again.
void AccessibilityTest::heldEnterDoesNotRunThroughThePages() {
    WizardHarness harness;
    const QString database = databaseWith(dir_, "held.qnd", remoteSite);
    // Both pages are shown before their buttons are fetched, and page 3 comes first so that page 2
    // is the current one when the key goes down.
    QVERIFY(show(harness, 3, database));
    QVERIFY(show(harness, 2, database));
    auto* next2 = harness.control<QPushButton>(2, "Command2");
    auto* next3 = harness.control<QPushButton>(3, "Command2");
    next2->setFocus(Qt::TabFocusReason);

    sendKey(next2, QEvent::KeyPress, Qt::Key_Return, false);
    // The press alone must not move the flow; the release two lines on does. Were the press to
    // move it, the rest of the sequence would start on the wrong page.
    QCOMPARE(harness.flow.current()->number(), 2);
    sendKey(next2, QEvent::KeyRelease, Qt::Key_Return, false);
    QCOMPARE(harness.flow.current()->number(), 3);
    // A held key is played as pairs of release and press, both flagged as repeats. The final
    // release after the loop is a real one, but page 3's Next saw no real press before it, so the
    // flow still has to stay on page 3.
    for (int repeat = 0; repeat < 3; ++repeat) {
        sendKey(next3, QEvent::KeyRelease, Qt::Key_Return, true);
        sendKey(next3, QEvent::KeyPress, Qt::Key_Return, true);
    }
    sendKey(next3, QEvent::KeyRelease, Qt::Key_Return, false);
    QCOMPARE(harness.flow.current()->number(), 3);
    // A button left down by a repeated press would look pressed and could click on a later
    // release, so its state is checked besides the page number.
    QVERIFY(!next3->isDown());
}

void AccessibilityTest::enterInATextBoxDoesNothing() {
    WizardHarness harness;
    WizardPage* page = show(harness, 2, databaseWith(dir_, "text.qnd", remoteSite));
    QVERIFY(page);
    auto* interval = page->findChild<QLineEdit*>("Text1");
    interval->setFocus(Qt::TabFocusReason);
    QTest::keyClick(interval, Qt::Key_Return);
    QTest::keyClick(interval, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(harness.flow.current()->number(), 2);
    // The box holds "1" when page 2 arrives, and both Enter keys have to leave that text as it is,
    // besides neither moving the flow nor raising a message.
    QCOMPARE(interval->text(), QStringLiteral("1"));
    QVERIFY(harness.prompt.messages.isEmpty());
}

void AccessibilityTest::arrowKeysChooseTheOnlySite_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Up") << int(Qt::Key_Up);
    QTest::newRow("Home") << int(Qt::Key_Home);
    QTest::newRow("End") << int(Qt::Key_End);
}

// Taking the focus marks the only entry current without choosing it, and no arrow can move from
// there; the arrow chooses it as a click would.
void AccessibilityTest::arrowKeysChooseTheOnlySite() {
    QFETCH(int, key);
    WizardHarness harness;
    WizardPage* page = show(harness, 5, databaseWith(dir_, "arrows.qnd", remoteSite));
    QVERIFY(page);
    auto* list = page->findChild<QListWidget*>("List1");
    QCOMPARE(list->count(), 1);
    list->setFocus(Qt::TabFocusReason);
    // NoUpdate makes row 0 current and leaves the selection alone. This fixes the state the key
    // starts from: current, not chosen, and with no other row to go to.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    QVERIFY(list->selectedItems().isEmpty());
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(list->selectedItems().size(), 1);
    // Command4 becoming visible and Combo2 being filled show that the page's handler for a chosen
    // site ran. A changed selection alone would not prove that.
    QVERIFY(page->findChild<QPushButton*>("Command4")->isVisible());
    QCOMPARE(page->findChild<QComboBox*>("Combo2")->count(), 1);
}

void AccessibilityTest::enterChoosesTheSiteAgainAfterCancel() {
    WizardHarness harness;
    WizardPage* page = show(harness, 5, databaseWith(dir_, "again.qnd", remoteSite));
    QVERIFY(page);
    auto* list = page->findChild<QListWidget*>("List1");
    auto* add = page->findChild<QPushButton*>("Command4");
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(add->isVisible());
    // Command5 cancels the choice, which hides Command4, while the entry stays current in the
    // list. Return has to choose it again although the current row does not change.
    harness.click(5, "Command5");
    QVERIFY(add->isHidden());
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(add->isVisible());
    // The count is still 1 after the second choice. Had the users been added to the old ones
    // instead of replacing them, it would be 2.
    QCOMPARE(page->findChild<QComboBox*>("Combo2")->count(), 1);
    QCOMPARE(harness.flow.current()->number(), 5);
}

// The user list of page 1 is read as the user it shows, as its entry changes by key.
void AccessibilityTest::chosenUserIsReadFromTheComboBox() {
    WizardHarness harness;
    WizardPage* page = show(harness, 1, databaseWith(dir_, "users.qnd", RemoteSiteWithUsers));
    QVERIFY(page);
    // The answer for the open dialog is queued before the click that opens it. Choosing the same
    // database again is what fills the user list here.
    harness.prompt.chooseNextFile(harness.settings().DatabasePath);
    harness.click(1, "Command4");
    auto* users = page->findChild<QComboBox*>("Combo1");
    QCOMPARE(users->count(), 2);
    users->setFocus(Qt::TabFocusReason);
    // The first Down lands on Tom Baker and the second on SYNCEAST. The text is read after each
    // step, so a text interface that kept its first answer would fail on the second.
    QTest::keyClick(users, Qt::Key_Down);
    QCOMPARE(users->currentText(), QStringLiteral("Tom Baker"));
    QCOMPARE(textOf(users), QStringLiteral("Tom Baker"));
    QCOMPARE(spoken(users, QAccessible::Value), QStringLiteral("Tom Baker"));
    QTest::keyClick(users, Qt::Key_Down);
    QCOMPARE(textOf(users), QStringLiteral("SYNCEAST"));
    // Its name stays the label's.
    QVERIFY(spoken(users).startsWith(QStringLiteral("Quintra user for this site")));
}

void AccessibilityTest::comboBoxReadsAsTheEntryShown_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("box");
    QTest::newRow("interval unit") << 2 << "Combo1";
    QTest::newRow("drive") << 4 << "Drive1";
}

void AccessibilityTest::comboBoxReadsAsTheEntryShown() {
    QFETCH(int, number);
    QFETCH(QString, box);
    WizardHarness harness;
    WizardPage* page = show(harness, number, databaseWith(dir_, "entry.qnd", remoteSite));
    QVERIFY(page);
    auto* combo = page->findChild<QComboBox*>(box);
    QVERIFY(combo);
    // Two empty strings would compare equal, so the entry shown has to hold some text first.
    // Comparing with currentText() also keeps a drive name out of the test data.
    QVERIFY(!combo->currentText().isEmpty());
    QCOMPARE(textOf(combo), combo->currentText());
}

void AccessibilityTest::siteListSaysItsCurrentEntryOnFocus_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("dbType");
    QTest::addColumn<int>("chosen");  // the entry chosen before the list takes the focus
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("afterDown");  // the entry Down chooses, and says
    QTest::newRow("master, none chosen") << MasterOfTwo << int(Db::Master) << -1 << "Eastern Branch"
                                         << "Western Branch";
    // Western Branch is the last row, so Down has nowhere to go and the same entry is expected
    // before and after the key. In the row above, Down starts from Eastern Branch, row 0, and ends
    // on Western Branch, row 1.
    QTest::newRow("master, second chosen")
        << MasterOfTwo << int(Db::Master) << 1 << "Western Branch"
        << "Western Branch";
    QTest::newRow("remote, one site") << remoteSite << int(Db::Remote) << -1 << "Head Office"
                                      << "Head Office";
}

// Tabbing in gives the focus to the entry the arrows move from, without choosing it; Down then
// chooses as a click does, also when there was nowhere to move. That the entry is said, on the
// Linux bridge, is the AT-SPI walk's to show.
void AccessibilityTest::siteListSaysItsCurrentEntryOnFocus() {
    QFETCH(QString, rows);
    QFETCH(int, dbType);
    QFETCH(int, chosen);
    // Within this test the fetched column hides the helper function of the same name, so spoken is
    // a string here and cannot be called.
    QFETCH(QString, spoken);
    QFETCH(QString, afterDown);
    WizardHarness harness;
    WizardPage* page = show(harness, 5, databaseWith(dir_, "focus.qnd", rows), qint16(dbType));
    QVERIFY(page);
    auto* list = page->findChild<QListWidget*>("List1");
    auto* before = page->findChild<QLineEdit*>("Text2");
    if (chosen >= 0) {
        list->setCurrentRow(chosen);
    }
    // The focus starts in Text2, the stop before the list, and a real Tab carries it over. That
    // also checks the tab order, which setting the focus on the list directly would skip.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(list->hasFocus());
    QCOMPARE(focusedEntryOf(list).name, spoken);
    QCOMPARE(focusedEntryOf(list).chosen, chosen >= 0);
    QCOMPARE(list->selectedItems().size(), chosen >= 0 ? 1 : 0);

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().constFirst()->text(), afterDown);
    QCOMPARE(focusedEntryOf(list).name, afterDown);
    QVERIFY(focusedEntryOf(list).chosen);
    QVERIFY(page->findChild<QPushButton*>("Command4")->isVisible());
}

// Add hides itself; the focus goes to the entry it changed, with its new text and not chosen, so a
// second Enter neither leaves the page nor chooses the site again.
void AccessibilityTest::addLeavesTheFocusOnTheChangedEntry() {
    WizardHarness harness;
    WizardPage* page = show(harness, 5, databaseWith(dir_, "add.qnd", MasterOfTwo), Db::Master);
    QVERIFY(page);
    auto* list = page->findChild<QListWidget*>("List1");
    auto* add = page->findChild<QPushButton*>("Command4");
    // Row 1 is Western Branch in this database. It is chosen before the user and address are
    // entered, because Add applies the two boxes to the chosen site.
    list->setCurrentRow(1);
    page->findChild<QComboBox*>("Combo2")->setEditText(QStringLiteral("SYNCWEST"));
    page->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("west@example.com"));
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Return);

    QVERIFY(add->isHidden());
    QVERIFY(list->hasFocus());
    QCOMPARE(list->currentRow(), 1);
    // The entry is current but not selected, and this difference decides what the next Return
    // does. After Cancel, Return chooses the current entry again; after Add it must not, so
    // Command4 has to be hidden still at the end.
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(list->currentItem()->text().contains(QStringLiteral("west@example.com")));
    QCOMPARE(focusedEntryOf(list).name, list->currentItem()->text());
    QVERIFY(!focusedEntryOf(list).chosen);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(harness.flow.current()->number(), 5);
    QVERIFY(add->isHidden());
    QVERIFY(harness.prompt.messages.isEmpty());
}

// The note is read-only, with a caret the arrow keys move through it.
void AccessibilityTest::noteIsReadLineByLine() {
    WizardHarness harness;
    WizardPage* page = show(harness, 6, databaseWith(dir_, "note.qnd", remoteSite));
    QVERIFY(page);
    auto* note = page->findChild<NoteView*>("Text3");
    // The sentence has 41 characters with its trailing blank, so the note holds 492 without a line
    // break. Its lines come from wrapping alone, and the two Down keys need at least three of
    // them.
    const QString text = QStringLiteral("Run the engine once, then check its log. ").repeated(12);
    note->setPlainText(text);
    note->setFocus(Qt::TabFocusReason);
    note->setCursorPosition(0);
    QTest::keyClick(note, Qt::Key_Down);
    const int second = note->cursorPosition();
    QVERIFY(second > 0);
    QTest::keyClick(note, Qt::Key_Down);
    QVERIFY(note->cursorPosition() > second);
    // Delete and a typed letter are sent while the caret is inside the text, where an editable box
    // would change. The note must still equal the original afterwards.
    QTest::keyClick(note, Qt::Key_Delete);
    QTest::keyClicks(note, QStringLiteral("x"));
    QCOMPARE(note->toPlainText(), text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(note);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QAccessibleTextInterface* reading = accessible->textInterface();
    QVERIFY(reading);
    QCOMPARE(reading->characterCount(), int(text.size()));
    QCOMPARE(reading->text(0, reading->characterCount()), text);
    QCOMPARE(reading->cursorPosition(), note->cursorPosition());
    // The line at the caret is the line the box shows there.
    int start = -1;
    int end = -1;
    const QString line =
        reading->textAtOffset(note->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    // The second Down put the caret on the third line, so the line read there has to begin after
    // the position reached by the first Down and has to span the caret.
    QVERIFY(start > second && start <= note->cursorPosition() && end > note->cursorPosition());
    QCOMPARE(line, text.mid(start, end - start));
    // Offset 1 lies inside "Run", so the word around it is the whole of "Run". The piece that
    // follows is the blank between two words, not the next word.
    QCOMPARE(reading->textAtOffset(1, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("Run"));
    QCOMPARE(reading->textAfterOffset(1, QAccessible::WordBoundary, &start, &end),
             QStringLiteral(" "));
    QTest::keyClick(note, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(reading->selectionCount(), 1);
    reading->selection(0, &start, &end);
    QCOMPARE(end - start, note->selectedText().size());
    QVERIFY(end > start);
}

void AccessibilityTest::focusMarkShowsOnArrival_data() {
    QTest::addColumn<int>("number");
    for (int number = 1; number <= 6; ++number) {
        QTest::addRow("page %d", number) << number;
    }
}

// The control that has the focus when a page arrives is drawn with its focus mark before any key.
void AccessibilityTest::focusMarkShowsOnArrival() {
    QFETCH(int, number);
    WizardHarness harness;
    WizardPage* page = show(harness, number, databaseWith(dir_, "mark.qnd", remoteSite));
    QVERIFY(page);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->window(), page);
    // initFrom() copies the widget's state into the option, as a widget does before it draws
    // itself. Many styles draw the focus mark only when State_KeyboardFocusChange is set beside
    // State_HasFocus, so both flags are needed.
    QStyleOption option;
    option.initFrom(focused);
    QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
    QVERIFY2(option.state.testFlag(QStyle::State_KeyboardFocusChange),
             qPrintable(focused->objectName()));
}

void AccessibilityTest::pageTakesTheKeyboardBackAfterTheOpenDialog_data() {
    QTest::addColumn<QString>("browse");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("engine chosen") << "Command5"
                                   << "Text1" << true;
    QTest::newRow("engine cancelled") << "Command5"
                                      << "Text1" << false;
    QTest::newRow("database chosen") << "Command4"
                                     << "Text2" << true;
    QTest::newRow("database cancelled") << "Command4"
                                        << "Text2" << false;
}

// While the dialog is up another window takes the keyboard, as a window manager may leave it;
// when the dialog is gone the page is active again, on the box that shows the path.
void AccessibilityTest::pageTakesTheKeyboardBackAfterTheOpenDialog() {
    QFETCH(QString, browse);
    QFETCH(QString, box);
    QFETCH(bool, chosen);
    WizardHarness harness;
    WizardPage* page = show(harness, 1, databaseWith(dir_, "dialog.qnd", RemoteSiteWithUsers));
    QVERIFY(page);
    QWidget elsewhere;
    // The prompt calls this while its dialog counts as open. The QVERIFY inside leaves the lambda
    // only, so the test goes on after a failure there, but the failure is still recorded.
    harness.prompt.whileOpen = [&elsewhere] {
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    };
    // An empty optional stands for a cancelled dialog. The expected end is the same in both cases:
    // the focus goes to the path box and not back to the button that was pressed.
    harness.prompt.chooseNextFile(chosen ? std::optional(harness.settings().DatabasePath)
                                         : std::nullopt);
    auto* button = page->findChild<QPushButton*>(browse);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(harness.prompt.dialogs.size(), 1);
    // The other window is still shown at this point, so the page has to be made active again by
    // the program; the closing of that window cannot do it.
    QVERIFY(QTest::qWaitForWindowActive(page));
    QCOMPARE(QApplication::focusWidget(), page->findChild<QLineEdit*>(box));
}

// QTEST_MAIN creates a QApplication, which the page windows need.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
