#pragma once

#include <QIcon>
#include <QListWidget>
#include <QString>
#include <QStringList>

// A folder list: the current folder's ancestors from the root down, each indented one step
// further, the current folder, then its subfolders, sorted.
// It starts in the process's working folder. Opening an entry (double-click or Enter) makes it
// the current folder.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole;       // the entry's full path
    static constexpr int LevelRole = Qt::UserRole + 1;  // how far the entry is indented

    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }

    // Makes `folder` current and emits folderChanged when that changes the current folder.
    // A folder that cannot be read leaves the list as it was and gives false.
    bool setPath(const QString& folder);

signals:
    void folderChanged(const QString& path);
    // The user opened an entry that could not be read; the list stays where it was.
    void openFailed(const QString& path);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fill(const QStringList& chain, const QStringList& subfolders);
    void addEntry(const QString& path, int level, const QIcon& icon);
    void open(QListWidgetItem* item);

    const QIcon openIcon_;  // looked up once: the style builds a fresh icon on every request
    const QIcon closedIcon_;
    QString path_;
    int currentFolderRow_ = 0;  // the current folder's entry
};

// The folders from the root of `folder` down to `folder` itself, as absolute clean paths.
QStringList folderChain(const QString& folder);
