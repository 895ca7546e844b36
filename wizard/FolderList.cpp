#include "wizard/FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include "core/ReadableFolder.h"
#include "wizard/EntryAnnouncement.h"

namespace {

// Indents each entry by its level, so the ancestors step in towards the current folder.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + indent(option, index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(option, index), 0);
    }

private:
    static int indent(const QStyleOptionViewItem& option, const QModelIndex& index) {
        return index.data(FolderList::LevelRole).toInt() * option.fontMetrics.height();
    }
};

QString entryName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(path) : name;  // a root has no name
}

}  // namespace

QStringList folderChain(const QString& folder) {
    QStringList chain;
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    chain.prepend(path);
    while (!QDir(path).isRoot()) {
        path = QFileInfo(path).path();
        chain.prepend(path);
    }
    return chain;
}

FolderList::FolderList(QWidget* parent)
    : QListWidget(parent),
      openIcon_(style()->standardIcon(QStyle::SP_DirOpenIcon)),
      closedIcon_(style()->standardIcon(QStyle::SP_DirClosedIcon)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line of text beside a folder icon: measuring one of them lays out all,
    // where measuring each would cost an icon look-up per folder. A name too long for the list
    // is cut short with an ellipsis.
    setUniformItemSizes(true);
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QListWidget::itemActivated, this, &FolderList::open);
    setPath(QDir::currentPath());
}

bool FolderList::setPath(const QString& folder) {
    if (!isReadableFolder(folder)) {
        return false;
    }
    const QStringList chain = folderChain(folder);
    const QString target = chain.constLast();
    const QStringList subfolders = QDir(target).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    fill(chain, subfolders);
    if (target == path_) {
        return true;
    }
    path_ = target;
    emit folderChanged(path_);
    return true;
}

void FolderList::fill(const QStringList& chain, const QStringList& subfolders) {
    clear();
    for (int level = 0; level < chain.size(); ++level) {
        addEntry(chain[level], level, openIcon_);
    }
    // The current folder becomes the current entry before its subfolders join the list: set once
    // they are all in, it made listing a folder of a few hundred subfolders a third slower.
    currentFolderRow_ = int(chain.size()) - 1;
    setCurrentRow(currentFolderRow_);
    // Paths are joined by hand: the folder is clean and the names come from its listing.
    const QString prefix =
        chain.constLast().endsWith(u'/') ? chain.constLast() : chain.constLast() + u'/';
    for (const QString& name : subfolders) {
        addEntry(prefix + name, int(chain.size()), closedIcon_);
    }
}

// The entry gets all its data before it joins the list, so the list is told of it once.
void FolderList::addEntry(const QString& path, int level, const QIcon& icon) {
    auto* entry = new QListWidgetItem(icon, entryName(path));
    entry->setData(PathRole, path);
    entry->setData(LevelRole, level);
    entry->setToolTip(QDir::toNativeSeparators(path));
    addItem(entry);
}

// The toolkit tells a screen reader that the list has the focus, not which folder is current:
// that is told after it. The toolkit also counts a list's current entry as focused whether the
// list has the focus or not: the list keeps a current entry only while it has the focus, and
// takes the current folder's entry again when the focus comes back.
void FolderList::focusInEvent(QFocusEvent* event) {
    if (!currentIndex().isValid() && currentFolderRow_ < count()) {
        setCurrentRow(currentFolderRow_, QItemSelectionModel::NoUpdate);
    }
    QListWidget::focusInEvent(event);
    QMetaObject::invokeMethod(
        this, [this] { announceCurrentEntry(this); }, Qt::QueuedConnection);
}

void FolderList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    const int left = currentRow();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    announceEntryLeft(this, left);
}

void FolderList::open(QListWidgetItem* item) {
    const QString folder = item->data(PathRole).toString();
    if (!setPath(folder)) {
        emit openFailed(folder);
    }
}
