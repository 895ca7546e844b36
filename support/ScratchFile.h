#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <QDir>

// Removes the scratch files of this program that an earlier run left in `folder`: plain files of
// their naming, written over a minute ago.
void removeLeftScratchFiles(const QDir& folder);

// The scratch file's name pattern, for QTemporaryFile.
QString scratchFileTemplate(const QDir& folder);

// A file written in full under a scratch name beside its place, then moved into place in one
// step, so that nobody ever sees half of it and an older file stays whole until the new one is
// complete. The scratch names are ".qnsync-" and six characters. A program ended between the
// write and the move leaves its scratch file behind; each new one made in a folder first removes
// those there that were left over a minute ago (a younger one may be another run's, in progress).
class ScratchFile {
public:
    // Writes `bytes` beside `path` with `permissions`; check written().
    ScratchFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions);
    ScratchFile(ScratchFile&& other) noexcept;
    ScratchFile& operator=(ScratchFile&&) = delete;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    // A scratch file not moved into place is removed.
    ~ScratchFile();

    // False: nothing was left, and errorString() says why.
    bool written() const { return !scratch_.isEmpty(); }
    const QString& errorString() const { return error_; }
    const QString& path() const { return path_; }

    // Replaces the file at path(), if any; false with errorString() set when it could not, and
    // the scratch file is then gone.
    bool moveIntoPlace();

private:
    QString path_;
    QString scratch_;
    QString error_;
};
