#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The set-up note is a plain text file in the machine's 8-bit code page, read item by item:
// commas and line ends separate items, blanks before an item are skipped, an item that starts
// with a double quotation mark runs to the next one (marks dropped, commas kept), and empty items
// add nothing. Blanks at the end of an unquoted item are dropped; anything after a closing mark up
// to the next separator is dropped too.

// The items of a note file's bytes, in file order, empty items left out.
QStringList ReadNoteItems(const QByteArray& bytes);

// The note as the completion page shows it: the file's items joined with no separator. A missing
// or unreadable file gives an empty note.
QString ReadNoteFile(const QString& path);
