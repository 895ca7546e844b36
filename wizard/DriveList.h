#pragma once

#include <QComboBox>
#include <QStorageInfo>
#include <QString>
#include <QStringList>

// A drive list: the mounted volumes that can be read, the root "/" first, with the one holding
// the process's working folder selected.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    static constexpr int RootRole = Qt::UserRole;  // the volume's root path

    explicit DriveList(QWidget* parent = nullptr);

    // The root of the selected volume.
    QString drive() const;
    // Selects the volume that holds `path`.
    void selectDriveOf(const QString& path);

signals:
    // The user picked a volume, the one already selected included.
    void drivePicked(const QString& root);
};

// The roots of the volumes that can be listed, each once, the root "/" first and the others by
// path.
QStringList driveRoots(const QList<QStorageInfo>& volumes);
