/*
 * Fills a combo box with volume roots, showing each in native form and keeping the raw path as
 * item data, which drive() reads and selectDriveOf() searches.
 */
#include "wizard/DriveList.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QStringList driveRoots(const QList<QStorageInfo>& volumes) {
    QStringList roots;
    for (const QStorageInfo& volume : volumes) {
        // A file mounted over another (as containers do) is no place for a folder.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            roots << volume.rootPath();
        }
    }
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end(), [](const QString& a, const QString& b) {
        const bool aIsRoot = QDir(a).isRoot(), bIsRoot = QDir(b).isRoot();
        return aIsRoot != bIsRoot ? aIsRoot : a < b;
    });
    return roots;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    for (const QString& root : driveRoots(QStorageInfo::mountedVolumes())) {
        addItem(QDir::toNativeSeparators(root), root);
    }
    selectDriveOf(QDir::currentPath());
    // activated fires only on the user's own choice, so selectDriveOf() does not emit drivePicked.
    connect(this, &QComboBox::activated, this, [this] { emit drivePicked(drive()); });
}

QString DriveList::drive() const {
    return currentData(RootRole).toString();
}

void DriveList::selectDriveOf(const QString& path) {
    const int index = findData(QStorageInfo(path).rootPath(), RootRole);
    // A volume left out of the list, such as one not ready, gives -1, and the selection stays as
    // it was.
    if (index >= 0) {
        setCurrentIndex(index);
    }
}
