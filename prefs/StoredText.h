#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include "core/DatabaseBackend.h"

// The bytes of a stored preferences text held as a string that gives back exactly those bytes.
// Valid UTF-8 reads as its characters; every other byte reads as one of 128 stand-in characters
// (the lone surrogates U+DC80 to U+DCFF) that turns back into that byte. Lines the wizard never
// touches thus keep their bytes, whatever code page they were written in. A file that keeps its
// text in UTF-16 holds units, not bytes: each unit reads as itself, paired or not.
QString fromStoredBytes(const QByteArray& bytes, TextEncoding encoding = TextEncoding::Utf8);
QByteArray toStoredBytes(const QString& text, TextEncoding encoding = TextEncoding::Utf8);
// The same for the text that `pieces` make one after another.
QByteArray toStoredBytes(const QList<QStringView>& pieces,
                         TextEncoding encoding = TextEncoding::Utf8);

class Recordset;

// A text field of the current row in the same form, so that text matched against a stored
// preferences text finds its lines whatever bytes it holds. The field is read as Recordset::text
// reads it; only when the engine could not read it as text are its bytes read afresh.
QString storedFieldText(const Recordset& rows, const QString& name);
