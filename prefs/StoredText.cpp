#include "prefs/StoredText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "core/SalesDatabase.h"

namespace {

constexpr char16_t StandInBase = 0xDC00;

bool isContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when the bytes there are
// not one (overlong forms, surrogates and values past U+10FFFF included).
int validSequence(const QByteArray& bytes, qsizetype at, char32_t& codePoint) {
    const auto byte = [&](qsizetype i) { return uchar(bytes[at + i]); };
    const uchar lead = byte(0);
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || surrogate || codePoint > 0x10FFFF) {
        return 0;
    }
    return length;
}

bool isStandIn(char16_t unit) {
    return unit >= StandInBase + 0x80 && unit <= StandInBase + 0xFF;
}

// The bytes of `text`, whose stand-ins turn back into the bytes they stand for. A stand-in is a
// lone low surrogate: one that follows a high surrogate is half of a real character.
QByteArray withStandInsAsBytes(QStringView text) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isStandIn(text[i].unicode()) && !(i > 0 && text[i - 1].isHighSurrogate())) {
            bytes += text.sliced(runStart, i - runStart).toUtf8();
            bytes += char(text[i].unicode() - StandInBase);
            runStart = i + 1;
        }
    }
    bytes += text.sliced(runStart).toUtf8();
    return bytes;
}

}  // namespace

// Most texts are valid UTF-8 and are decoded as a whole, in one pass that also tells whether they
// were; in the others, valid stretches are decoded in one go.
QString fromStoredBytes(const QByteArray& bytes, TextEncoding encoding) {
    if (encoding != TextEncoding::Utf8) {
        return decodedText(bytes, encoding);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString whole = decoder.decode(bytes);
    if (!decoder.hasError()) {
        return whole;
    }
    QString text;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = validSequence(bytes, at, codePoint);
        if (length > 0) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(QByteArrayView(bytes).sliced(runStart, at - runStart));
        text += QChar(char16_t(StandInBase + uchar(bytes[at])));
        runStart = ++at;
    }
    text += QString::fromUtf8(QByteArrayView(bytes).sliced(runStart));
    return text;
}

QByteArray toStoredBytes(const QString& text, TextEncoding encoding) {
    return toStoredBytes(QList<QStringView>{text}, encoding);
}

// The pieces are encoded into one buffer in one pass; the encoder tells whether it met a unit that
// is no character (a stand-in, or half of a pair), and only then is their text encoded again as a
// whole with its stand-ins turned back.
QByteArray toStoredBytes(const QList<QStringView>& pieces, TextEncoding encoding) {
    QByteArray bytes;
    if (encoding != TextEncoding::Utf8) {
        for (const QStringView piece : pieces) {
            bytes += encodedText(piece, encoding);
        }
        return bytes;
    }
    qsizetype units = 0;
    for (const QStringView piece : pieces) {
        units += piece.size();
    }
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    bytes.resize(encoder.requiredSpace(units));
    char* end = bytes.data();
    for (const QStringView piece : pieces) {
        end = encoder.appendToBuffer(end, piece);
    }
    if (!encoder.hasError()) {
        bytes.truncate(end - bytes.constData());
        return bytes;
    }
    QString text;
    text.reserve(units);
    for (const QStringView piece : pieces) {
        text += piece;
    }
    return withStandInsAsBytes(text);
}

QString storedFieldText(const Recordset& rows, const QString& name) {
    const QString text = rows.text(name);
    // The engine reads bytes that are no text in the file's encoding as replacement characters.
    if (!text.contains(QChar::ReplacementCharacter)) {
        return text;
    }
    const StoredValue stored = rows.stored(name);
    return fromStoredBytes(stored.bytes, stored.encoding);
}
