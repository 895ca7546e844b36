#include "pages/QNSyncSetup4.h"

#include <QDir>
#include <QLineEdit>
#include <QStorageInfo>

#include "core/CommandLine.h"
#include "core/QNSyncWinzardMod.h"
#include "support/ShellHelpers.h"
#include "wizard/DriveList.h"
#include "wizard/FolderList.h"
#include "wizard/Prompt.h"
#include "wizard/WizardFlow.h"

namespace {

QWidget* MakeDriveList(QWidget* parent) {
    return new DriveList(parent);
}

QWidget* MakeFolderList(QWidget* parent) {
    return new FolderList(parent);
}

ControlSpec CustomAt(const QString& name, int left, int top, int width, int height,
                     QWidget* (*make)(QWidget*)) {
    ControlSpec spec{name, ControlKind::Custom, {}, left, top, width, height};
    spec.make = make;
    return spec;
}

const ControlSpec Controls[] = {
    {QStringLiteral("Label2(0)"), ControlKind::Label,
     QStringLiteral("Directory where sync files should be stored (SyncPath)"), 120, 240, 4815, 255},
    CustomAt(QStringLiteral("Drive1"), 120, 480, 5895, 315, MakeDriveList),
    {QStringLiteral("Label2(1)"), ControlKind::Label,
     QStringLiteral("Folder where sync files should be stored (SyncPath)"), 120, 960, 4815, 255},
    CustomAt(QStringLiteral("Dir1"), 120, 1200, 5895, 2790, MakeFolderList),
    // Holds the command line while it is built; never shown.
    {QStringLiteral("Text1"), ControlKind::TextBox, {}, 1680, 4320, 735, 285, {}, false},
    NavButton::At(NavButton::PreviousLeft, QStringLiteral("Command3"),
                  QStringLiteral("<< Previous")),
    NavButton::At(NavButton::NextLeft, QStringLiteral("Command2"), QStringLiteral("Next >>")),
    NavButton::At(NavButton::ExitLeft, QStringLiteral("Command1"), QStringLiteral("Exit")),
};

}  // namespace

QNSyncSetup4::QNSyncSetup4(const WizardContext& context)
    : WizardPage(context, 4,
                 {QStringLiteral("QNSyncSetup4"), QStringLiteral("Vantrel Setup for Network"),
                  QSize(6195, 4740), Controls}) {
    connect(Drive1(), &DriveList::DrivePicked, this,
            [this](const QString& root) { RunStep([this, root] { DriveChanged(root); }); });
    connect(Dir1(), &FolderList::FolderChanged, this,
            [this](const QString& path) { RunStep([this, path] { FolderChanged(path); }); });
    connect(Dir1(), &FolderList::OpenFailed, this, [this](const QString& path) {
        RunStep([this, path] { CannotRead(QStringLiteral("folder"), path); });
    });
    OnClicked(QStringLiteral("Command3"), [this] { Flow().Previous(Number()); });
    OnClicked(QStringLiteral("Command2"), [this] { Flow().Next(Number()); });
    OnClicked(QStringLiteral("Command1"), [this] { Flow().End(); });
}

DriveList* QNSyncSetup4::Drive1() const {
    return Control<DriveList>(QStringLiteral("Drive1"));
}

FolderList* QNSyncSetup4::Dir1() const {
    return Control<FolderList>(QStringLiteral("Dir1"));
}

void QNSyncSetup4::Activate() {
    auto* text1 = Control<QLineEdit>(QStringLiteral("Text1"));
    text1->setText(CommandLine::CommandArgs(Settings()));
    Settings().CommandArgs = text1->text();
    if (Settings().SyncPath.isEmpty()) {
        Settings().SyncPath = StoredForm(Dir1()->Path());
    }
}

// Picking the drive already shown changes no drive, and so leaves the folder where it is.
void QNSyncSetup4::DriveChanged(const QString& root) {
    if (QStorageInfo(Dir1()->Path()).rootPath() == root) {
        return;
    }
    if (Dir1()->SetPath(root)) {
        return;
    }
    CannotRead(QStringLiteral("drive"), root);
    Drive1()->SelectDriveOf(Dir1()->Path());
}

void QNSyncSetup4::FolderChanged(const QString& path) {
    Settings().SyncPath = StoredForm(path);
}

void QNSyncSetup4::CannotRead(const QString& what, const QString& path) {
    Prompts().Message(
        this,
        QStringLiteral("The %1 %2 cannot be read. The folder stays %3.")
            .arg(what, QDir::toNativeSeparators(path), QDir::toNativeSeparators(Dir1()->Path())),
        windowTitle());
}

QString QNSyncSetup4::StoredForm(const QString& folder) const {
    const QString path = QDir::toNativeSeparators(folder);
    return Settings().AppVersion == 4 ? GetShortPath(path) : path;
}
