// Where the program looks for its set-up note: beside itself first, then in an installed copy's
// data folder, found from the program's own folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/NoteLocation.h"

// Builds a small usr tree in a new temporary folder for each row, hands its usr/bin to
// findNoteFile and compares the path that comes back. A listed note that ends in a slash is made
// as a folder and the others as empty files, so the choice rests on what exists, not on its
// content.
class NoteLocationTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheNote_data();
    void findsTheNote();
};

void NoteLocationTest::findsTheNote_data() {
    QTest::addColumn<QStringList>("notes");  // relative to the scratch root
    QTest::addColumn<QString>("found");

    const QString beside = QStringLiteral("usr/bin/Notice.txt");
    const QString installed = QStringLiteral("usr/share/qnsyncsetup/Notice.txt");
    QTest::newRow("build tree: beside the program") << QStringList{beside} << beside;
    QTest::newRow("installed copy: its data folder") << QStringList{installed} << installed;
    QTest::newRow("both: beside the program wins") << QStringList{installed, beside} << beside;
    // Nothing is created here, yet a path still comes back rather than an empty string.
    QTest::newRow("neither: beside the program, read as empty") << QStringList{} << beside;
    QTest::newRow("a folder of that name is no note")
        << QStringList{QStringLiteral("usr/bin/Notice.txt/"), installed} << installed;
}

void NoteLocationTest::findsTheNote() {
    QFETCH(QStringList, notes);
    QFETCH(QString, found);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    // Made for every row, as the installed and neither rows list nothing that would create it.
    QVERIFY(dir.mkpath(QStringLiteral("usr/bin")));
    for (const QString& note : notes) {
        if (note.endsWith(u'/')) {
            QVERIFY(dir.mkpath(note));
            continue;
        }
        QVERIFY(dir.mkpath(QFileInfo(dir.filePath(note)).path()));
        QFile file(dir.filePath(note));
        // Opening for writing is enough to create the file.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(findNoteFile(dir.filePath(QStringLiteral("usr/bin"))), dir.filePath(found));
}

QTEST_GUILESS_MAIN(NoteLocationTest)
#include "test_note_location.moc"
