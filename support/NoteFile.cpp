#include "support/NoteFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The note is written in the Western code page of the machines it ships to; where this Qt has no
// decoder for it, Latin-1 reads every byte except the few typographic marks of 0x80 to 0x9F alike.
QString DecodeCodePage(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) {
        return QString::fromLatin1(bytes);
    }
    return decoder.decode(bytes);
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsSeparator(QChar c) {
    return c == u',' || c == u'\r' || c == u'\n';
}

// Reads one item starting at `pos` and leaves `pos` on the separator that ends it (or past the
// end of the text).
QString ReadItem(const QString& text, qsizetype& pos) {
    const qsizetype size = text.size();
    while (pos < size && IsBlank(text[pos])) {
        ++pos;
    }
    if (pos < size && text[pos] == u'"') {
        const qsizetype close = text.indexOf(u'"', pos + 1);
        const qsizetype end = close < 0 ? size : close;
        const QString item = text.mid(pos + 1, end - pos - 1);
        pos = end;
        while (pos < size && !IsSeparator(text[pos])) {
            ++pos;
        }
        return item;
    }
    const qsizetype start = pos;
    while (pos < size && !IsSeparator(text[pos])) {
        ++pos;
    }
    qsizetype end = pos;
    while (end > start && IsBlank(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

}  // namespace

QStringList ReadNoteItems(const QByteArray& bytes) {
    const QString text = DecodeCodePage(bytes);
    QStringList items;
    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        const QString item = ReadItem(text, pos);
        if (!item.isEmpty()) {
            items << item;
        }
    }
    return items;
}

QString ReadNoteFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {};
    }
    return ReadNoteItems(bytes).join(QString());
}
