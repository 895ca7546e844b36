#include "wizard/Prompt.h"

#include <QDir>
#include <QFileDialog>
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
