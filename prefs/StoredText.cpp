#include "prefs/StoredText.h"

namespace {

constexpr char16_t StandInBase = 0xDC00;

bool IsContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when the bytes there are
// not one (overlong forms, surrogates and values past U+10FFFF included).
int ValidSequence(const QByteArray& bytes, qsizetype at, char32_t& codePoint) {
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
        if (!IsContinuation(byte(i))) {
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

bool IsStandIn(char16_t unit) {
    return unit >= StandInBase + 0x80 && unit <= StandInBase + 0xFF;
}

}  // namespace

// Valid stretches are decoded in one go, so a long text in plain UTF-8 costs one pass.
QString FromStoredBytes(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        text += QString::fromUtf8(QByteArrayView(bytes).sliced(runStart, end - runStart));
    };
    const char* data = bytes.constData();
    for (qsizetype at = 0; at < bytes.size();) {
        if (uchar(data[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        const int length = ValidSequence(bytes, at, codePoint);
        if (length > 0) {
            at += length;
            continue;
        }
        flushRun(at);
        text += QChar(char16_t(StandInBase + uchar(bytes[at])));
        runStart = ++at;
    }
    flushRun(bytes.size());
    return text;
}

QByteArray ToStoredBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        bytes += QStringView(text).sliced(runStart, end - runStart).toUtf8();
    };
    const QStringView units(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A stand-in is a lone low surrogate: one that follows a high surrogate is half of a
        // real character.
        if (IsStandIn(units[i].unicode()) && !(i > 0 && units[i - 1].isHighSurrogate())) {
            flushRun(i);
            bytes += char(units[i].unicode() - StandInBase);
            runStart = i + 1;
        }
    }
    flushRun(text.size());
    return bytes;
}
