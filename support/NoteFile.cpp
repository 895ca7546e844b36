#include "support/NoteFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The note is written in the Western code page of the machines it ships to; where this Qt has no
// decoder for it, Latin-1 reads every byte except the few typographic marks of 0x80 to 0x9F alike.
QString decodeCodePage(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) {
        return QString::fromLatin1(bytes);
    }
    return decoder.decode(bytes);
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isSeparator(QChar c) {
    return c == u',' || c == u'\r' || c == u'\n';
}

// Reads one item starting at `pos` and leaves `pos` on the separator that ends it (or past the
// end of the text).
QString readItem(const QString& text, qsizetype& pos) {
    const qsizetype size = text.size();
    while (pos < size && isBlank(text[pos])) {
        ++pos;
    }
    if (pos < size && text[pos] == u'"') {
        const qsizetype close = text.indexOf(u'"', pos + 1);
        const qsizetype end = close < 0 ? size : close;
        const QString item = text.mid(pos + 1, end - pos - 1);
        pos = end;
        while (pos < size && !isSeparator(text[pos])) {
            ++pos;
        }
        return item;
    }
    const qsizetype start = pos;
    while (pos < size && !isSeparator(text[pos])) {
        ++pos;
    }
    qsizetype end = pos;
    while (end > start && isBlank(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

}  // namespace

QStringList readNoteItems(const QByteArray& bytes) {
    QString text = decodeCodePage(bytes);
    // A NUL is no character of a plain text (a file's unwritten stretches read as NULs); it
    // would only show as a missing glyph.
    text.remove(QChar(u'\0'));
    QStringList items;
    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        const QString item = readItem(text, pos);
        if (!item.isEmpty()) {
            items << item;
        }
    }
    return items;
}

namespace {

#ifdef Q_OS_UNIX
// Opens without blocking, so a FIFO with no writer cannot hold the open, and checks the opened
// file itself, so nothing swapped in after a check by name is read.
bool openRegularFile(QFile& file) {
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
#else
bool openRegularFile(QFile& file) {
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}
#endif

// A line end after every LongestUnbrokenRun characters without a blank. The stretches between
// the cuts are copied whole; a text without a long run is returned as it is.
QString cutUnbrokenRuns(const QString& text) {
    QString cut;
    qsizetype copied = 0;  // the characters of `text` already in `cut`
    qsizetype run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].isSpace()) {
            run = 0;
            continue;
        }
        if (run == LongestUnbrokenRun) {
            cut += QStringView(text).sliced(copied, at - copied);
            cut += u'\n';
            copied = at;
            run = 0;
        }
        ++run;
    }
    if (copied == 0) {
        return text;
    }
    cut += QStringView(text).sliced(copied);
    return cut;
}

}  // namespace

QString noteCutNotice() {
    //: %1: the most the note shows, in KiB
    return QCoreApplication::translate(
               "NoteFile", "\n\n[The set-up note is longer than %1 KiB and was cut here.]")
        .arg(NoteFileLimit / 1024);
}

QString readNoteFile(const QString& path) {
    QFile file(path);
    if (!openRegularFile(file)) {
        return {};
    }
    // One byte past the limit tells a note of exactly the limit from a longer one.
    const QByteArray bytes = file.read(NoteFileLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        return {};
    }
    if (bytes.size() <= NoteFileLimit) {
        return cutUnbrokenRuns(readNoteItems(bytes).join(QString()));
    }
    return cutUnbrokenRuns(readNoteItems(bytes.first(NoteFileLimit)).join(QString())) +
           noteCutNotice();
}
