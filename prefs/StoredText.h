#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a stored preferences text held as a string that gives back exactly those bytes.
// Valid UTF-8 reads as its characters; every other byte reads as one of 128 stand-in characters
// (the lone surrogates U+DC80 to U+DCFF) that turns back into that byte. Lines the wizard never
// touches thus keep their bytes, whatever code page they were written in.
QString FromStoredBytes(const QByteArray& bytes);
QByteArray ToStoredBytes(const QString& text);
