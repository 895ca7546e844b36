#include "pages/QNSyncSetup4.h"

#include <QLineEdit>
#include <QStorageInfo>

#include "core/QNSyncWinzardMod.h"
#include "steps/NetworkSetupSteps.h"
#include "wizard/DriveList.h"
#include "wizard/FolderList.h"

namespace {

// The table takes plain functions for custom controls, so each list class needs a small factory
// like this one.
QWidget* makeDriveList(QWidget* parent) {
    return new DriveList(parent);
}

QWidget* makeFolderList(QWidget* parent) {
    return new FolderList(parent);
}

const ControlSpec Controls[] = {
    {.name = QStringLiteral("Label2(0)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP(
         "QNSyncSetup4", "Directory where sync files should be stored (SyncPath)")),
     .left = 120,
     .top = 240,
     .width = 4815,
     .height = 255},
    {.name = QStringLiteral("Drive1"),
     .kind = ControlKind::Custom,
     .left = 120,
     .top = 480,
     .width = 5895,
     .height = 315,
     .make = makeDriveList},
    {.name = QStringLiteral("Label2(1)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(
         QT_TRANSLATE_NOOP("QNSyncSetup4", "Folder where sync files should be stored (SyncPath)")),
     .left = 120,
     .top = 960,
     .width = 4815,
     .height = 255},
    {.name = QStringLiteral("Dir1"),
     .kind = ControlKind::Custom,
     .left = 120,
     .top = 1200,
     .width = 5895,
     .height = 2790,
     .make = makeFolderList},
    {.name = QStringLiteral("Text1"),
     .kind = ControlKind::TextBox,
     .left = 1680,
     .top = 4320,
     .width = 735,
     .height = 285,
     .visible = false},
};

const NavButtonSpec Navigation[] = {
    {NavRole::Previous, QStringLiteral("Command3"), QStringLiteral("<< Previous")},
    {NavRole::Next, QStringLiteral("Command2"), QStringLiteral("Next >>")},
    {NavRole::Exit, QStringLiteral("Command1"), QStringLiteral("Exit")},
};

}  // namespace

PageSpec QNSyncSetup4::spec() {
    return {QStringLiteral("QNSyncSetup4"),
            QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup4", "Vantrel Setup for Network")),
            QSize(6195, 4740), Controls, Navigation};
}

QNSyncSetup4::QNSyncSetup4(const WizardContext& context)
    : WizardPage(context, 4, spec()),
      Drive1(find<DriveList>(QStringLiteral("Drive1"))),
      Dir1(find<FolderList>(QStringLiteral("Dir1"))),
      Text1(find<QLineEdit>(QStringLiteral("Text1"))) {
    connect(Drive1, &DriveList::drivePicked, this,
            [this](const QString& root) { runStep([this, root] { onDriveChanged(root); }); });
    connect(Dir1, &FolderList::folderChanged, this,
            [this](const QString& path) { runStep([this, path] { onFolderChanged(path); }); });
    connect(Dir1, &FolderList::openFailed, this, [this](const QString& path) {
        runStep([this, path] { throw cannotRead(NetworkSetup::Unreadable::Folder, path); });
    });
}

void QNSyncSetup4::activate() {
    Text1->setText(NetworkSetup::arrive(settings(), Dir1->path()));
}

// Picking the drive already shown changes no drive, and so leaves the folder where it is. A
// drive the list shows again opens on the folder it last showed there, so arrowing past a drive
// and back leaves the folder as it was; a drive not shown before opens at its root.
void QNSyncSetup4::onDriveChanged(const QString& root) {
    const QString leaving = QStorageInfo(Dir1->path()).rootPath();
    if (leaving == root) {
        return;
    }
    lastFolderOn_.insert(leaving, Dir1->path());
    const QString folder = lastFolderOn_.value(root, root);
    if (Dir1->setPath(folder) || (folder != root && Dir1->setPath(root))) {
        return;
    }
    const UserError unreadable = cannotRead(NetworkSetup::Unreadable::Drive, root);
    Drive1->selectDriveOf(Dir1->path());
    throw unreadable;
}

void QNSyncSetup4::onFolderChanged(const QString& path) {
    NetworkSetup::folderChanged(settings(), path, PageSequence::Driver::Pages);
}

UserError QNSyncSetup4::cannotRead(NetworkSetup::Unreadable what, const QString& path) const {
    return NetworkSetup::cannotRead(what, path, Dir1->path());
}
