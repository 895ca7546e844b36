/*
 * Writes the bytes to a temporary file in the target's own folder, so that the later rename need
 * not cross file systems. The member scratch_ carries the state: it is set only once write,
 * permissions and flush have all succeeded, and while it holds a name the destructor deletes that
 * file. Call moveIntoPlace() only while written() is true.
 */
#include "support/ScratchFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "core/KillPoint.h"
#include "core/Logging.h"

namespace {

const QString Prefix = QStringLiteral(".qnsync-");
constexpr qint64 LeftAfterSeconds = 60;

std::filesystem::path nativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

}  // namespace

QString scratchFileTemplate(const QDir& folder) {
    return folder.filePath(Prefix + QStringLiteral("XXXXXX"));
}

void removeLeftScratchFiles(const QDir& folder) {
    // The wildcard below also finds longer names; this pattern keeps those with exactly six
    // letters or digits after the prefix.
    static const QRegularExpression scratchName(QStringLiteral("^\\.qnsync-[A-Za-z0-9]{6}$"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-LeftAfterSeconds);
    const QFileInfoList found =
        folder.entryInfoList({Prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : found) {
        if (scratchName.match(file.fileName()).hasMatch() && file.lastModified() < before &&
            QFile::remove(file.filePath())) {
            qCInfo(lcShell) << "removed" << file.filePath() << "that an earlier run left";
        }
    }
}

ScratchFile::ScratchFile(const QString& path, const QByteArray& bytes,
                         QFileDevice::Permissions permissions)
    : path_(path) {
    const QDir folder = QFileInfo(path).dir();
    removeLeftScratchFiles(folder);
    QTemporaryFile file(scratchFileTemplate(folder));
    // The file must outlive this local object; once scratch_ is set, the destructor takes over its
    // removal.
    file.setAutoRemove(false);
    if (!file.open()) {
        error_ = file.errorString();
        return;
    }
    // The flush is checked on its own: on a full disk only the last one fails.
    if (file.write(bytes) != bytes.size() || !file.setPermissions(permissions) || !file.flush()) {
        // The reason is read before remove(), which could replace it.
        error_ = file.errorString();
        file.remove();
        return;
    }
    scratch_ = file.fileName();
    killPoint("scratch-written");
}

ScratchFile::ScratchFile(ScratchFile&& other) noexcept
    : path_(std::move(other.path_)),
      scratch_(std::exchange(other.scratch_, {})),
      error_(std::move(other.error_)) {}

ScratchFile::~ScratchFile() {
    if (!scratch_.isEmpty()) {
        QFile::remove(scratch_);
    }
}

bool ScratchFile::moveIntoPlace() {
    std::error_code error;
    std::filesystem::rename(nativePath(scratch_), nativePath(path_), error);
    if (error) {
        error_ = QString::fromLocal8Bit(error.message());
        QFile::remove(scratch_);
    }
    // Cleared on success too, so written() is false afterwards and the destructor has nothing to
    // remove.
    scratch_.clear();
    return !error;
}
