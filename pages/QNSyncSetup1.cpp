#include "pages/QNSyncSetup1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/QNSyncWinzardMod.h"
#include "support/ShellHelpers.h"
#include "wizard/WizardFlow.h"

namespace {

const QString Frame2 = QStringLiteral("Frame2");
const QString Frame3 = QStringLiteral("Frame3");
const QString Frame1 = QStringLiteral("Frame1");

const ControlSpec Controls[] = {
    {Frame2, ControlKind::Frame, QStringLiteral("Operating System "), 120, 120, 2655, 1095},
    {QStringLiteral("Option2(0)"), ControlKind::OptionButton, QStringLiteral("Windows 9x/Me"), 120,
     360, 1695, 255, Frame2},
    {QStringLiteral("Option2(1)"), ControlKind::OptionButton, QStringLiteral("Windows NT/W2K/XP"),
     120, 720, 2295, 255, Frame2},
    {Frame3, ControlKind::Frame, QStringLiteral("Sync Via "), 3000, 120, 1455, 1095},
    {QStringLiteral("Option3(0)"), ControlKind::OptionButton, QStringLiteral("Network"), 120, 360,
     1095, 255, Frame3},
    {QStringLiteral("Option3(1)"), ControlKind::OptionButton, QStringLiteral("EMail"), 120, 720,
     975, 255, Frame3},
    {Frame1, ControlKind::Frame, QStringLiteral("DB Type "), 4680, 120, 1335, 1095},
    {QStringLiteral("Option1(0)"), ControlKind::OptionButton, QStringLiteral("Master"), 120, 360,
     1100, 255, Frame1},
    {QStringLiteral("Option1(1)"), ControlKind::OptionButton, QStringLiteral("Remote"), 120, 720,
     1100, 255, Frame1},
    {QStringLiteral("Check1"), ControlKind::CheckBox, QStringLiteral("Quintra 5.0 Database"), 120,
     1440, 5895, 255},
    {QStringLiteral("Label1(1)"), ControlKind::Label, QStringLiteral("QNSync.exe location"), 120,
     1800, 2175, 255},
    {QStringLiteral("Text1"), ControlKind::TextBox, {}, 120, 2040, 4695, 285},
    {QStringLiteral("Command5"), ControlKind::Button, QStringLiteral("Browse"), 5040, 2040, 975,
     285},
    {QStringLiteral("Label1(0)"), ControlKind::Label, QStringLiteral("Quintra Database Path"), 120,
     2520, 3015, 255},
    {QStringLiteral("Text2"), ControlKind::TextBox, {}, 120, 2760, 4695, 285},
    {QStringLiteral("Command4"), ControlKind::Button, QStringLiteral("Browse"), 5040, 2760, 975,
     285},
    {QStringLiteral("Label2(2)"), ControlKind::Label,
     QStringLiteral("Quintra user for this site (you must have this user associated with this "
                    "site in QN ADMIN for synchronization to work)."),
     120, 3240, 6015, 495},
    {QStringLiteral("Combo1"), ControlKind::DropDownList, {}, 120, 3720, 5895, 315},
    NavButton::At(NavButton::NextLeft, QStringLiteral("Command2"), QStringLiteral("Next >>")),
    NavButton::At(NavButton::ExitLeft, QStringLiteral("Command1"), QStringLiteral("Exit")),
};

constexpr qint16 EngineTarget = 1;
constexpr qint16 DatabaseTarget = 2;

const QString RemoteSyncType = QStringLiteral("R");

// Adds an entry without picking it: the user list shows no user until one is chosen.
void AddUnpicked(QComboBox* combo, const QString& text) {
    const int picked = combo->currentIndex();
    combo->addItem(text);
    combo->setCurrentIndex(picked);
}

}  // namespace

QNSyncSetup1::QNSyncSetup1(const WizardContext& context)
    : WizardPage(context, 1,
                 {QStringLiteral("QNSyncSetup1"), QStringLiteral("Vantrel Database Setup"),
                  QSize(6105, 4740), Controls}) {
    ConnectOptionGroup(QStringLiteral("Option1"), &WizardSettings::DbType, 2);
    ConnectOptionGroup(QStringLiteral("Option2"), &WizardSettings::OsChoice, 2);
    ConnectOptionGroup(QStringLiteral("Option3"), &WizardSettings::SyncVia, 2);
    OnClicked(QStringLiteral("Check1"), [this] { VersionClicked(); });
    OnClicked(QStringLiteral("Command5"), [this] { BrowseForEngine(); });
    OnClicked(QStringLiteral("Command4"), [this] { BrowseForDatabase(); });
    connect(Combo1(), &QComboBox::activated, this,
            [this] { RunStep([this] { Settings().SyncUser = Combo1()->currentText(); }); });
    OnClicked(QStringLiteral("Command2"), [this] { NextClicked(); });
    OnClicked(QStringLiteral("Command1"), [this] { Flow().End(); });
}

QLineEdit* QNSyncSetup1::Text1() const {
    return Control<QLineEdit>(QStringLiteral("Text1"));
}

QLineEdit* QNSyncSetup1::Text2() const {
    return Control<QLineEdit>(QStringLiteral("Text2"));
}

QComboBox* QNSyncSetup1::Combo1() const {
    return Control<QComboBox>(QStringLiteral("Combo1"));
}

QRadioButton* QNSyncSetup1::Option(const QString& group, int index) const {
    return Control<QRadioButton>(QStringLiteral("%1(%2)").arg(group).arg(index));
}

void QNSyncSetup1::ConnectOptionGroup(const QString& group, qint16 WizardSettings::*field,
                                      int count) {
    for (int index = 0; index < count; ++index) {
        OnClicked(QStringLiteral("%1(%2)").arg(group).arg(index),
                  [this, field, index] { Settings().*field = qint16(index); });
    }
}

void QNSyncSetup1::Activate() {
    Option(QStringLiteral("Option1"), Settings().DbType)->setChecked(true);
    Option(QStringLiteral("Option2"), Settings().OsChoice)->setChecked(true);
    Option(QStringLiteral("Option3"), Settings().SyncVia)->setChecked(true);
    // The version follows the box, so a return with the box ticked keeps version 5.
    Settings().AppVersion = VersionOfBox();
}

qint16 QNSyncSetup1::VersionOfBox() const {
    return Control<QCheckBox>(QStringLiteral("Check1"))->isChecked() ? 5 : 4;
}

void QNSyncSetup1::VersionClicked() {
    Settings().AppVersion = VersionOfBox();
    // The files chosen for the other version no longer count: both must be chosen again.
    Text1()->clear();
    Text2()->clear();
    Combo1()->clear();
}

void QNSyncSetup1::BrowseForEngine() {
    Settings().BrowseTarget = EngineTarget;
    CMDialog1.DialogTitle = QStringLiteral("Connect to Vantrel");
    CMDialog1.DefaultExt = QStringLiteral("*.exe");
    CMDialog1.Filter = QStringLiteral("*.exe");
    CMDialog1.InitDir = Settings().AppVersion == 4 ? QStringLiteral("C:\\quintra\\")
                                                   : QStringLiteral("C:\\Program files\\quintra\\");
    CMDialog1.FileName = QStringLiteral("*.exe");
    LogDB();
}

void QNSyncSetup1::BrowseForDatabase() {
    Settings().BrowseTarget = DatabaseTarget;
    CMDialog1.DialogTitle = QStringLiteral("Connect to Quintra Database");
    CMDialog1.DefaultExt = QStringLiteral("*.qnd");
    CMDialog1.Filter = QStringLiteral("*.qnd");
    CMDialog1.FileName = QStringLiteral("*.qnd");
    CMDialog1.InitDir = Settings().AppVersion == 4
                            ? QStringLiteral("C:\\quintra\\data\\")
                            : QStringLiteral("C:\\Program Files\\quintra\\data\\");
    LogDB();
}

void QNSyncSetup1::LogDB() {
    CMDialog1.CancelError = true;
    try {
        CMDialog1.ShowOpen(Prompts(), this);
        const QString chosen = CMDialog1.FileName;
        if (Settings().BrowseTarget == EngineTarget) {
            TakeEngine(chosen);
        }
        if (Settings().BrowseTarget == DatabaseTarget) {
            TakeDatabase(chosen);
        }
    } catch (const DialogCancelled&) {
        // Cancel changes nothing.
    } catch (const MissingDriverError& error) {
        // Said, the way every failing step is, since nothing else would tell the user why the
        // user list stays empty.
        RunStep([&error] { throw error; });
    } catch (const DatabaseError&) {
        // A file that is no usable database ends the browse quietly; what was taken stays, and
        // the empty user list keeps Next from going on.
    }
}

void QNSyncSetup1::TakeEngine(const QString& chosen) {
    const QString path = Settings().AppVersion == 4 ? GetShortPath(chosen) : chosen;
    Text1()->setText(path);
    Settings().ExePath = path;
}

void QNSyncSetup1::TakeDatabase(const QString& chosen) {
    Settings().DatabasePath = chosen;
    Text2()->setText(Settings().DatabasePath);
    Combo1()->clear();
    ReadPackageInfo();
    ListSiteUsers();
    if (Settings().AppVersion == 4) {
        // The file was read through the path as chosen; only the stored and shown path shortens.
        Text2()->setText(GetShortPath(chosen));
        Settings().DatabasePath = GetShortPath(chosen);
    }
}

void QNSyncSetup1::ReadPackageInfo() {
    Recordset& package = Module().OpenQuery(PackageInfoQuery());
    if (package.RecordCount() == 0) {
        return;
    }
    // Only an exact "R" marks a remote site's database; an empty value means master.
    const bool remote = package.Fields(QStringLiteral("SyncType")).toString() == RemoteSyncType;
    Settings().DbType = remote ? Db::Remote : Db::Master;
    Option(QStringLiteral("Option1"), Settings().DbType)->setChecked(true);
    Settings().SiteId = package.Long(QStringLiteral("SiteID"));
}

void QNSyncSetup1::ListSiteUsers() {
    Recordset& users = Module().OpenQuery(UsersOfSiteQuery(Settings().SiteId));
    if (users.RecordCount() == 0) {
        return;
    }
    while (!users.Eof()) {
        AddUnpicked(Combo1(), users.Text(QStringLiteral("Name")));
        users.MoveNext();
    }
}

void QNSyncSetup1::NextClicked() {
    if (Text1()->text().isEmpty()) {
        RequiredField(QStringLiteral("You must specify a Vantrel Path"));
        return;
    }
    if (Text2()->text().isEmpty()) {
        RequiredField(QStringLiteral("You must specify a Quintra Database Path"));
        return;
    }
    if (Combo1()->currentText().isEmpty()) {
        RequiredField(QStringLiteral("You must specify a Sync User for this site"));
        return;
    }
    Flow().Next(Number());
}
