// The set-up note file: how its bytes become the items the completion page runs together.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/NoteFile.h"

class NoteFileTest : public QObject {
    Q_OBJECT

private slots:
    void readsItems_data();
    void readsItems();
    void readsTheFileAsThePageShowsIt();
    void missingOrUnreadableFileGivesEmptyNote_data();
    void missingOrUnreadableFileGivesEmptyNote();
};

void NoteFileTest::readsItems_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("commas and line ends separate")
        << QByteArray("Run the engine once, then\r\ncheck its log.")
        << QStringList{"Run the engine once", "then", "check its log."};
    QTest::newRow("lone LF and lone CR end lines too")
        << QByteArray("one\ntwo\rthree") << QStringList{"one", "two", "three"};
    QTest::newRow("quoted item keeps its commas and drops its marks")
        << QByteArray("\"Hello, world\",next") << QStringList{"Hello, world", "next"};
    QTest::newRow("quoted item keeps its own blanks")
        << QByteArray("\" padded \"") << QStringList{" padded "};
    QTest::newRow("quoted item runs across a line end")
        << QByteArray("\"first\r\nsecond\",x") << QStringList{"first\r\nsecond", "x"};
    QTest::newRow("unclosed quote runs to the end")
        << QByteArray("a,\"open, still") << QStringList{"a", "open, still"};
    QTest::newRow("text after a closing mark is dropped up to the separator")
        << QByteArray("\"kept\" dropped,next") << QStringList{"kept", "next"};
    QTest::newRow("blanks before an item and at the end of an unquoted one")
        << QByteArray("  \tleft,right  \t,  \"quoted\"") << QStringList{"left", "right", "quoted"};
    QTest::newRow("empty items and empty lines add nothing")
        << QByteArray(",a,,b\r\n\r\n  \r\n,\"\",c,") << QStringList{"a", "b", "c"};
    QTest::newRow("numbers stay as typed")
        << QByteArray("007, 1.50,-0") << QStringList{"007", "1.50", "-0"};
    QTest::newRow("Western code page")
        << QByteArray("\x93Quoted\x94 \x80 5, caf\xe9")
        << QStringList{QStringLiteral("\u201cQuoted\u201d \u20ac 5"), QStringLiteral("caf\u00e9")};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void NoteFileTest::readsItems() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    QCOMPARE(ReadNoteItems(bytes), items);
}

void NoteFileTest::readsTheFileAsThePageShowsIt() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Notice.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "\"Vantrel is set up, almost. \"\r\n\r\nStart it once,then\r\n\"check \x93log\x94.\"\r\n");
    file.close();

    QCOMPARE(ReadNoteFile(file.fileName()),
             QStringLiteral("Vantrel is set up, almost. Start it oncethencheck \u201clog\u201d."));
}

void NoteFileTest::missingOrUnreadableFileGivesEmptyNote_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("makeFolder");
    QTest::newRow("missing") << QStringLiteral("Notice.txt") << false;
    QTest::newRow("a folder of that name") << QStringLiteral("Notice.txt") << true;
}

void NoteFileTest::missingOrUnreadableFileGivesEmptyNote() {
    QFETCH(QString, entry);
    QFETCH(bool, makeFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (makeFolder) {
        QVERIFY(QDir(dir.path()).mkdir(entry));
    }
    QCOMPARE(ReadNoteFile(dir.filePath(entry)), QString());
}

QTEST_GUILESS_MAIN(NoteFileTest)
#include "test_note_file.moc"
