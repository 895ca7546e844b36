#include "support/NoteLocation.h"

#include <QDir>
#include <QFileInfo>

#include "core/Logging.h"

namespace {

const QString NoteFileName = QStringLiteral("Notice.txt");

}  // namespace

QStringList NoteFileCandidates(const QString& programDir) {
    const QDir dir(programDir);
    return {dir.filePath(NoteFileName),
            QDir::cleanPath(dir.filePath(QStringLiteral(QNSYNC_DATA_FROM_BIN "/") + NoteFileName))};
}

QStringList TranslationFolders(const QString& programDir) {
    const QDir dir(programDir);
    return {dir.filePath(QStringLiteral("translations")),
            QDir::cleanPath(dir.filePath(QStringLiteral(QNSYNC_DATA_FROM_BIN "/translations")))};
}

QString FindNoteFile(const QString& programDir) {
    const QStringList candidates = NoteFileCandidates(programDir);
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            qCDebug(lcShell) << "set-up note found at" << candidate;
            return candidate;
        }
    }
    qCWarning(lcShell) << "no set-up note; looked at" << candidates;
    return candidates.constFirst();
}
