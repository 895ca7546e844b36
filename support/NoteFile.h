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
QStringList readNoteItems(const QByteArray& bytes);

// At most this much of the note file is read; a longer note shows its start and says it was cut.
inline constexpr qint64 NoteFileLimit = 1024 * 1024;

// A run of characters without a blank or line end longer than this is shown cut into lines of
// this length: a text box finds no place to wrap it, and laying out one endless line stalls it.
inline constexpr qsizetype LongestUnbrokenRun = 200;

// What follows a note that was cut at the limit.
QString noteCutNotice();

// The note as the completion page shows it: the file's items joined with no separator, unbroken
// runs cut at LongestUnbrokenRun characters. Only a
// regular file is read, opened without waiting for a writer (a FIFO or device in its place never
// stalls the page), and only its first NoteFileLimit bytes. A missing or unreadable file, or
// anything that is not a regular file, gives an empty note.
QString readNoteFile(const QString& path);
