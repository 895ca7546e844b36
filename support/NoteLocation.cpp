/*
 * Builds ordered lists of places from the program's folder, for the note file and for
 * translations; only the search for the note asks the disk, and it takes the first candidate that
 * is a file.
 */
#include "support/NoteLocation.h"

#include <QDir>
#include <QFileInfo>

#include "core/Logging.h"

namespace {

const QString NoteFileName = QStringLiteral("Notice.txt");

}  // namespace

QStringList noteFileCandidates(const QString& programDir) {
    const QDir dir(programDir);
    return {dir.filePath(NoteFileName),
            QDir::cleanPath(dir.filePath(QStringLiteral(QNSYNC_DATA_FROM_BIN "/") + NoteFileName))};
}

QStringList translationFolders(const QString& programDir) {
    const QDir dir(programDir);
    return {dir.filePath(QStringLiteral("translations")),
            QDir::cleanPath(dir.filePath(QStringLiteral(QNSYNC_DATA_FROM_BIN "/translations")))};
}

QString findNoteFile(const QString& programDir) {
    const QStringList candidates = noteFileCandidates(programDir);
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            qCDebug(lcShell) << "set-up note found at" << candidate;
            return candidate;
        }
    }
    qCWarning(lcShell) << "no set-up note; looked at" << candidates;
    // constFirst needs a list that is not empty, which noteFileCandidates ensures with its fixed
    // two entries.
    return candidates.constFirst();
}
