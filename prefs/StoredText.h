#pragma once

#include <QByteArray>
#include <QString>

#include "core/DatabaseBackend.h"

// The bytes of a stored preferences text held as a string that gives back exactly those bytes.
// Valid UTF-8 reads as its characters; every other byte reads as one of 128 stand-in characters
// (the lone surrogates U+DC80 to U+DCFF) that turns back into that byte. Lines the wizard never
// touches thus keep their bytes, whatever code page they were written in. A file that keeps its
// text in UTF-16 holds units, not bytes: each unit reads as itself, paired or not.
QString FromStoredBytes(const QByteArray& bytes, TextEncoding encoding = TextEncoding::Utf8);
QByteArray ToStoredBytes(const QString& text, TextEncoding encoding = TextEncoding::Utf8);
