#pragma once

#include <QString>
#include <QStringList>

// The places the set-up note "Notice.txt" is looked for, in order: beside the program, so a build
// tree and a copied folder find their own; then the data folder of an installed copy, found from
// the program's folder so that a package unpacked anywhere still finds it.
QStringList noteFileCandidates(const QString& programDir);

// The first candidate that is a file; when there is none, the one beside the program, which then
// reads as an empty note.
QString findNoteFile(const QString& programDir);

// Where the program's translations are looked for, in order: "translations" beside the program,
// then in the data folder of an installed copy.
QStringList translationFolders(const QString& programDir);
