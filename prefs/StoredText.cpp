#include "prefs/StoredText.h"

#include <QUtf8StringView>
#include <algorithm>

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

// Whether any unit lies in the stand-ins' range. Units are shifted so that the range starts at
// zero and the least of them is taken: a reduction without early exit or branches, which the
// compiler turns into a vector scan.
bool mayHoldStandIns(QStringView text) {
    const auto* units = reinterpret_cast<const char16_t*>(text.data());
    char16_t least = 0xFFFF;
    for (qsizetype i = 0; i < text.size(); ++i) {
        least = std::min(least, char16_t(units[i] - (StandInBase + 0x80)));
    }
    return least < 0x80;
}

}  // namespace

// Most texts are valid UTF-8 and are decoded as a whole; in the others, valid stretches are
// decoded in one go.
QString fromStoredBytes(const QByteArray& bytes, TextEncoding encoding) {
    if (encoding != TextEncoding::Utf8) {
        return decodedText(bytes, encoding);
    }
    if (QUtf8StringView(bytes).isValidUtf8()) {
        return QString::fromUtf8(bytes);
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
    if (encoding != TextEncoding::Utf8) {
        return encodedText(text, encoding);
    }
    if (!mayHoldStandIns(text)) {
        return text.toUtf8();
    }
    QByteArray bytes;
    qsizetype runStart = 0;
    const QStringView units(text);
    for (qsizetype i = 0; i < units.size(); ++i) {
        // A stand-in is a lone low surrogate: one that follows a high surrogate is half of a
        // real character.
        if (isStandIn(units[i].unicode()) && !(i > 0 && units[i - 1].isHighSurrogate())) {
            bytes += units.sliced(runStart, i - runStart).toUtf8();
            bytes += char(units[i].unicode() - StandInBase);
            runStart = i + 1;
        }
    }
    bytes += units.sliced(runStart).toUtf8();
    return bytes;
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
