/*
 * Lays out the first wizard page and turns its clicks into changes of the shared WizardSettings
 * through the DatabaseSetup steps. Option buttons store their index at once. The two Browse
 * buttons set BrowseTarget, fill the shared CMDialog1 and end in LogDB, which passes the chosen
 * path to takeEngine or takeDatabase; a database read then fills the path box, the DB type and the
 * user list. activate copies the settings back to the buttons, and beforeNext hands what the page
 * shows to DatabaseSetup::next.
 */
#include "pages/QNSyncSetup1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QScopeGuard>

#include "core/Logging.h"
#include "core/QNSyncWinzardMod.h"
#include "steps/DatabaseSetupSteps.h"

namespace {

// Option buttons refer to their frame by these names. They must stay above Controls: objects in
// one source file are initialised in order, so Controls would otherwise copy strings not yet
// built.
const QString Frame2 = QStringLiteral("Frame2");
const QString Frame3 = QStringLiteral("Frame3");
const QString Frame1 = QStringLiteral("Frame1");

// A control with a frame is placed relative to that frame: Option3(0) at left 120 in Frame3 at
// 3000 appears at 3120. The number in brackets is the value stored in the settings, so Option1(1),
// "Remote", stands for DbType 1 and must not be renumbered. QT_TRANSLATE_NOOP only marks a caption
// for the translation tools; the text kept here is still English.
const ControlSpec Controls[] = {
    {.name = Frame2,
     .kind = ControlKind::Frame,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Operating System") " "),
     .left = 120,
     .top = 120,
     .width = 2655,
     .height = 1095},
    {.name = QStringLiteral("Option2(0)"),
     .kind = ControlKind::OptionButton,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Windows 9x/Me")),
     .left = 120,
     .top = 360,
     .width = 1695,
     .height = 255,
     .frame = Frame2},
    {.name = QStringLiteral("Option2(1)"),
     .kind = ControlKind::OptionButton,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Windows NT/W2K/XP")),
     .left = 120,
     .top = 720,
     .width = 2295,
     .height = 255,
     .frame = Frame2},
    {.name = Frame3,
     .kind = ControlKind::Frame,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Sync Via") " "),
     .left = 3000,
     .top = 120,
     .width = 1455,
     .height = 1095},
    {.name = QStringLiteral("Option3(0)"),
     .kind = ControlKind::OptionButton,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Network")),
     .left = 120,
     .top = 360,
     .width = 1095,
     .height = 255,
     .frame = Frame3},
    {.name = QStringLiteral("Option3(1)"),
     .kind = ControlKind::OptionButton,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "EMail")),
     .left = 120,
     .top = 720,
     .width = 975,
     .height = 255,
     .frame = Frame3},
    {.name = Frame1,
     .kind = ControlKind::Frame,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "DB Type") " "),
     .left = 4680,
     .top = 120,
     .width = 1335,
     .height = 1095},
    {.name = QStringLiteral("Option1(0)"),
     .kind = ControlKind::OptionButton,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Master")),
     .left = 120,
     .top = 360,
     .width = 1100,
     .height = 255,
     .frame = Frame1},
    {.name = QStringLiteral("Option1(1)"),
     .kind = ControlKind::OptionButton,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Remote")),
     .left = 120,
     .top = 720,
     .width = 1100,
     .height = 255,
     .frame = Frame1},
    {.name = QStringLiteral("Check1"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Quintra 5.0 Database")),
     .left = 120,
     .top = 1440,
     .width = 5895,
     .height = 255},
    {.name = QStringLiteral("Label1(1)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "QNSync.exe location")),
     .left = 120,
     .top = 1800,
     .width = 2175,
     .height = 255},
    {.name = QStringLiteral("Text1"),
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 2040,
     .width = 4695,
     .height = 285},
    {.name = QStringLiteral("Command5"),
     .kind = ControlKind::Button,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Browse")),
     .left = 5040,
     .top = 2040,
     .width = 975,
     .height = 285,
     .accessibleDescription =
         QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Browse for the Vantrel program"))},
    {.name = QStringLiteral("Label1(0)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Quintra Database Path")),
     .left = 120,
     .top = 2520,
     .width = 3015,
     .height = 255},
    {.name = QStringLiteral("Text2"),
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 2760,
     .width = 4695,
     .height = 285},
    {.name = QStringLiteral("Command4"),
     .kind = ControlKind::Button,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Browse")),
     .left = 5040,
     .top = 2760,
     .width = 975,
     .height = 285,
     .accessibleDescription =
         QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Browse for the site database"))},
    {.name = QStringLiteral("Label2(2)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP(
         "QNSyncSetup1",
         "Quintra user for this site (you must have this user associated with this "
         "site in QN ADMIN for synchronization to work).")),
     .left = 120,
     .top = 3240,
     .width = 6015,
     .height = 495},
    {.name = QStringLiteral("Combo1"),
     .kind = ControlKind::DropDownList,
     .left = 120,
     .top = 3720,
     .width = 5895,
     .height = 315},
};

const NavButtonSpec Navigation[] = {
    {NavRole::Next, QStringLiteral("Command2"), QStringLiteral("Next >>")},
    {NavRole::Exit, QStringLiteral("Command1"), QStringLiteral("Exit")},
};

using DatabaseSetup::DatabaseTarget;
using DatabaseSetup::EngineTarget;
using PageSequence::Driver;

// Adds the entries in one go without picking one: the user list shows no user until one is
// chosen.
void addUnpicked(QComboBox* combo, const QStringList& texts) {
    // Qt selects the first entry when items are added to an empty list. There picked is -1,
    // addItems moves the index to 0, and setting -1 again leaves currentText() empty until the
    // user chooses.
    const int picked = combo->currentIndex();
    combo->addItems(texts);
    combo->setCurrentIndex(picked);
}

}  // namespace

PageSpec QNSyncSetup1::spec() {
    return {QStringLiteral("QNSyncSetup1"),
            QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup1", "Vantrel Database Setup")),
            QSize(6105, 4740), Controls, Navigation};
}

// The base class is built first, from spec(), so the controls exist by the time the members look
// them up. The names used here must match those in Controls.
QNSyncSetup1::QNSyncSetup1(const WizardContext& context)
    : WizardPage(context, 1, spec()),
      Option1(findArray<QRadioButton, 2>(QStringLiteral("Option1"))),
      Option2(findArray<QRadioButton, 2>(QStringLiteral("Option2"))),
      Option3(findArray<QRadioButton, 2>(QStringLiteral("Option3"))),
      Check1(find<QCheckBox>(QStringLiteral("Check1"))),
      Text1(find<QLineEdit>(QStringLiteral("Text1"))),
      Command5(find<QPushButton>(QStringLiteral("Command5"))),
      Text2(find<QLineEdit>(QStringLiteral("Text2"))),
      Command4(find<QPushButton>(QStringLiteral("Command4"))),
      Combo1(find<QComboBox>(QStringLiteral("Combo1"))) {
    // The group numbers do not follow the screen order: from left to right the page shows Option2,
    // Option3 and Option1.
    connectOptionGroup(Option1, &WizardSettings::DbType);
    connectOptionGroup(Option2, &WizardSettings::OsChoice);
    connectOptionGroup(Option3, &WizardSettings::SyncVia);
    onClicked(Check1, [this] { onVersionClicked(); });
    onClicked(Command5, [this] { browseForEngine(); });
    onClicked(Command4, [this] { browseForDatabase(); });
    // activated is emitted for a choice by the user, not for clear, addItems or setCurrentIndex,
    // so filling the list stores no user.
    connect(Combo1, &QComboBox::activated, this, [this] {
        runStep([this] { DatabaseSetup::pickUser(settings(), Combo1->currentText()); });
    });
    // The paths come only from the open dialog: a path typed here would be shown but never used.
    // The boxes stay selectable, so a path can still be copied out.
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
}

// The member pointer lets one loop serve all three groups. Clicking the second button of Option1,
// for example, has index 1 and stores 1 in DbType.
void QNSyncSetup1::connectOptionGroup(const OptionGroup& group, qint16 WizardSettings::*field) {
    for (std::size_t index = 0; index < group.size(); ++index) {
        onClicked(group[index], [this, field, index] {
            DatabaseSetup::choose(settings(), field, qint16(index));
        });
    }
}

void QNSyncSetup1::activate() {
    // The stored value is the index into its group. setChecked emits no clicked signal, so
    // restoring the buttons is not taken for a choice by the user.
    Option1.at(settings().DbType)->setChecked(true);
    Option2.at(settings().OsChoice)->setChecked(true);
    Option3.at(settings().SyncVia)->setChecked(true);
    // The version follows the box, so a return with the box ticked keeps version 5.
    DatabaseSetup::chooseVersion(settings(), Check1->isChecked());
}

void QNSyncSetup1::onVersionClicked() {
    // The box has already changed when its click is reported, so isChecked() gives the new state.
    DatabaseSetup::chooseVersion(settings(), Check1->isChecked());
    // The files chosen for the other version no longer count: both must be chosen again.
    Text1->clear();
    Text2->clear();
    Combo1->clear();
}

void QNSyncSetup1::browseForEngine() {
    // Must be set before LogDB, which reads it to pick both the box to focus and the step to run.
    settings().BrowseTarget = EngineTarget;
    // The dialog object is shared with the other Browse button, so both handlers set the same five
    // fields; one left out would keep the value from the other browse.
    CMDialog1.DialogTitle = tr("Connect to Vantrel");
    CMDialog1.DefaultExt = QStringLiteral("*.exe");
    CMDialog1.Filter = QStringLiteral("*.exe");
    // activate or the last click on the version box has set AppVersion by now, so the start folder
    // follows the version ticked on the page.
    CMDialog1.InitDir = settings().AppVersion == 4 ? QStringLiteral("C:\\quintra\\")
                                                   : QStringLiteral("C:\\Program files\\quintra\\");
    CMDialog1.FileName = QStringLiteral("*.exe");
    LogDB();
}

void QNSyncSetup1::browseForDatabase() {
    settings().BrowseTarget = DatabaseTarget;
    CMDialog1.DialogTitle = tr("Connect to Quintra Database");
    CMDialog1.DefaultExt = QStringLiteral("*.qnd");
    CMDialog1.Filter = QStringLiteral("*.qnd");
    CMDialog1.FileName = QStringLiteral("*.qnd");
    // The data folder sits below the engine's start folder for the same version: version 4 starts
    // in C:\quintra\data\.
    CMDialog1.InitDir = settings().AppVersion == 4
                            ? QStringLiteral("C:\\quintra\\data\\")
                            : QStringLiteral("C:\\Program Files\\quintra\\data\\");
    LogDB();
}

void QNSyncSetup1::LogDB() {
    // However the dialog closed, the page takes the keyboard back, on the box that shows the
    // path: under some window managers no window would be active otherwise.
    QLineEdit* const shownIn = settings().BrowseTarget == EngineTarget ? Text1 : Text2;
    // Set up before the dialog opens, so it also runs on Cancel and when taking the file throws.
    // shownIn is captured by value and stays the box this browse began with.
    const auto giveBack = qScopeGuard([this, shownIn] {
        activateWindow();
        shownIn->setFocus(Qt::OtherFocusReason);
    });
    const std::optional<QString> chosen = CMDialog1.ShowOpen(prompts(), this);
    if (!chosen) {
        return;  // Cancel changes nothing
    }
    if (settings().BrowseTarget == EngineTarget) {
        takeEngine(*chosen);
    }
    if (settings().BrowseTarget == DatabaseTarget) {
        takeDatabase(*chosen);
    }
}

void QNSyncSetup1::takeEngine(const QString& chosen) {
    // The box shows the path the step returns, not the raw choice, and beforeNext later reads the
    // engine path from this box.
    Text1->setText(DatabaseSetup::takeEngine(settings(), chosen, Driver::Pages));
}

// A file that is no usable database ends the browse quietly: what was taken stays, and the
// empty user list keeps Next from going on. A Jet file that this computer cannot open is said
// all the same: nothing else would tell the user why the user list stays empty.
void QNSyncSetup1::takeDatabase(const QString& chosen) {
    // Emptied before the read, so that a failure cannot leave the users of the previously chosen
    // file on offer.
    Combo1->clear();
    // Filled by the step as it goes instead of being returned, so partial results survive an
    // exception. It must be declared before the guard below, which uses it when the function ends.
    DatabaseSetup::DatabaseRead read;
    // What was read is shown also when the read stops halfway.
    const auto show = qScopeGuard([this, &read] { showDatabaseRead(read); });
    // Only a DatabaseError can end quietly here; other exceptions pass through to the caller.
    try {
        DatabaseSetup::takeDatabase(module(), chosen, read, Driver::Pages);
    } catch (const DatabaseError& failure) {
        if (failure.fault() == DatabaseError::Fault::Computer) {
            // Rethrows the original object with its fault intact. The guards here and in LogDB
            // still run on the way out, so the page shows what was read and gets the focus back.
            throw;
        }
        // Support still needs to know why.
        qCWarning(lcFlow).noquote()
            << objectName() << "step ended quietly:" << failure.withFile(chosen).message();
    }
}

void QNSyncSetup1::showDatabaseRead(const DatabaseSetup::DatabaseRead& read) {
    Text2->setText(read.shownPath);
    // Without a type read from the file the current choice stands. Checking the button only
    // displays the type; it sends no click, so nothing is stored in the settings from here.
    if (read.dbType) {
        Option1.at(*read.dbType)->setChecked(true);
    }
    // This appends, and relies on takeDatabase having cleared the list; otherwise users would pile
    // up with each browse.
    addUnpicked(Combo1, read.users);
}

bool QNSyncSetup1::beforeNext() {
    QStringList users;
    // The step takes plain values instead of widgets, so the whole list is copied out along with
    // the picked name. With nothing picked, syncUser is empty even if users holds names.
    for (int index = 0; index < Combo1->count(); ++index) {
        users << Combo1->itemText(index);
    }
    DatabaseSetup::next(settings(),
                        {.enginePath = Text1->text(),
                         .databasePath = Text2->text(),
                         .syncUser = Combo1->currentText(),
                         .users = users},
                        Driver::Pages);
    // Reached only when the step did not throw; an exception from it leaves this method without a
    // result.
    return true;
}
