#include "wizard/Prompt.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

#include "wizard/PointerShape.h"

namespace {

QString withoutWildcard(QString pattern) {
    return pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : pattern;
}

// Folders named for another system ("C:\quintra\") do not exist here; the dialog then starts in
// the working folder, where such a file is most likely to be.
QString startFolder(const QString& initDir) {
    QString folder = initDir;
    folder.replace(u'\\', u'/');
    return QDir(folder).exists() && !folder.isEmpty() ? folder : QDir::currentPath();
}

// Return or Enter in the file-name box while its completer's list shows: the list is closed
// first, and the dialog takes the name only once that is done. Taking it at once, with the list
// still shown, leaves a screen reader's bridge holding entries of a list that is gone, and the
// page the dialog returns to never gets the keyboard back.
class CompleterClosesFirst : public QObject {
public:
    CompleterClosesFirst(QFileDialog* dialog, QAbstractItemView* list)
        : QObject(dialog), dialog_(dialog), list_(list) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != list_ || event->type() != QEvent::KeyPress || !list_->isVisible()) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return false;
        }
        list_->hide();
        QMetaObject::invokeMethod(dialog_, "accept", Qt::QueuedConnection);
        return true;
    }

private:
    QFileDialog* dialog_;
    QAbstractItemView* list_;
};

// The toolkit's own dialog has a file-name box with a completer; a native one has neither.
void closeCompleterFirst(QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name && name->completer() && name->completer()->popup()) {
        new CompleterClosesFirst(&dialog, name->completer()->popup());
    }
}

}  // namespace

void DialogPrompt::message(QWidget* parent, const QString& text, const QString& title) {
    // A step that asks something waits for the user, not for a file.
    const PointerShape asking(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> DialogPrompt::openFile(QWidget* parent, const OpenFileRequest& request) {
    const PointerShape asking(Qt::ArrowCursor);
    QFileDialog dialog(parent, request.title, startFolder(request.initDir), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(withoutWildcard(request.defaultExt));
    if (!request.fileName.contains(u'*')) {
        dialog.selectFile(request.fileName);
    }
    closeCompleterFirst(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
