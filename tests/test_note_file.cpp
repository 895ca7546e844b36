// The set-up note file: how its bytes become the items the completion page runs together.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/NoteFile.h"

#include <sys/stat.h>

// Feeds byte strings to readNoteItems and real files to readNoteFile, and checks the text that
// comes out. The table of readsItems_data sets the rules for splitting, quoting and decoding one
// at a time. The file tests then show that the items are joined with nothing between them, and
// that a missing file, a folder, a device or a FIFO gives an empty note. The last two check the
// size rules: NoteFileLimit with its closing notice, and LongestUnbrokenRun.
class NoteFileTest : public QObject {
    Q_OBJECT

private slots:
    void readsItems_data();
    void readsItems();
    void readsTheFileAsThePageShowsIt();
    void missingOrUnreadableFileGivesEmptyNote_data();
    void missingOrUnreadableFileGivesEmptyNote();
    void fifoInPlaceOfTheNoteGivesEmptyNoteAtOnce();
    void longNoteShowsItsStartAndSaysItWasCut_data();
    void longNoteShowsItsStartAndSaysItWasCut();
    void unbrokenRunsAreCutIntoLines();
};

void NoteFileTest::readsItems_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");

    // CR LF counts as one line end, and the blank after the comma belongs to no item.
    QTest::newRow("commas and line ends separate")
        << QByteArray("Run the engine once, then\r\ncheck its log.")
        << QStringList{"Run the engine once", "then", "check its log."};
    QTest::newRow("lone LF and lone CR end lines too")
        << QByteArray("one\ntwo\rthree") << QStringList{"one", "two", "three"};
    QTest::newRow("quoted item keeps its commas and drops its marks")
        << QByteArray("\"Hello, world\",next") << QStringList{"Hello, world", "next"};
    QTest::newRow("quoted item keeps its own blanks")
        << QByteArray("\" padded \"") << QStringList{" padded "};
    // The line end inside the marks stays as the two characters CR LF; it is not turned into a
    // single LF.
    QTest::newRow("quoted item runs across a line end")
        << QByteArray("\"first\r\nsecond\",x") << QStringList{"first\r\nsecond", "x"};
    QTest::newRow("unclosed quote runs to the end")
        << QByteArray("a,\"open, still") << QStringList{"a", "open, still"};
    QTest::newRow("text after a closing mark is dropped up to the separator")
        << QByteArray("\"kept\" dropped,next") << QStringList{"kept", "next"};
    QTest::newRow("blanks before an item and at the end of an unquoted one")
        << QByteArray("  \tleft,right  \t,  \"quoted\"") << QStringList{"left", "right", "quoted"};
    // A quoted item with nothing in it counts as empty too, as do leading, doubled and closing
    // commas and a line of blanks.
    QTest::newRow("empty items and empty lines add nothing")
        << QByteArray(",a,,b\r\n\r\n  \r\n,\"\",c,") << QStringList{"a", "b", "c"};
    // Passing items through a number type would turn these into 7, 1.5 and 0.
    QTest::newRow("numbers stay as typed")
        << QByteArray("007, 1.50,-0") << QStringList{"007", "1.50", "-0"};
    // In Windows-1252, 0x93 and 0x94 are curly quotes, 0x80 the euro sign and 0xE9 an e with
    // acute. The curly quotes stay in the text: only the straight mark opens a quoted item.
    QTest::newRow("Western code page")
        << QByteArray("\x93Quoted\x94 \x80 5, caf\xe9")
        << QStringList{QStringLiteral("\u201cQuoted\u201d \u20ac 5"), QStringLiteral("caf\u00e9")};
    // The length 8 is given because a QByteArray made from a plain C string would end at the first
    // NUL. The middle item holds only NULs and so counts as empty.
    QTest::newRow("NULs are no characters")
        << QByteArray("a\0b,\0\0,c", 8) << QStringList{"ab", "c"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void NoteFileTest::readsItems() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    QCOMPARE(readNoteItems(bytes), items);
}

void NoteFileTest::readsTheFileAsThePageShowsIt() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Notice.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The one blank between the sentences is the last character inside the first pair of marks.
    // The unquoted items get none, which gives "oncethencheck", and the empty line adds nothing.
    file.write(
        "\"Vantrel is set up, almost. \"\r\n\r\nStart it once,then\r\n\"check \x93log\x94.\"\r\n");
    file.close();

    QCOMPARE(readNoteFile(file.fileName()),
             QStringLiteral("Vantrel is set up, almost. Start it oncethencheck \u201clog\u201d."));
}

void NoteFileTest::missingOrUnreadableFileGivesEmptyNote_data() {
    QTest::addColumn<QString>("inPlace");
    QTest::newRow("missing") << QString();
    QTest::newRow("a folder of that name") << QStringLiteral("folder");
    // Reading this device to its end would never finish.
    QTest::newRow("a link to an endless device") << QStringLiteral("/dev/zero");
}

void NoteFileTest::missingOrUnreadableFileGivesEmptyNote() {
    QFETCH(QString, inPlace);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString note = dir.filePath(QStringLiteral("Notice.txt"));
    // For the missing row neither branch runs, so nothing stands at the path.
    if (inPlace == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(note));
    } else if (!inPlace.isEmpty()) {
        QVERIFY(QFile::link(inPlace, note));
    }
    QCOMPARE(readNoteFile(note), QString());
}

// With no writer on the other end, a blocking open of a FIFO would never return.
void NoteFileTest::fifoInPlaceOfTheNoteGivesEmptyNoteAtOnce() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("Notice.txt"));
    // Mode 0600 lets the test's own user open it, so the empty note does not come from a lack of
    // permission.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(readNoteFile(fifo), QString());
}

void NoteFileTest::longNoteShowsItsStartAndSaysItWasCut_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("cut");
    // The limit itself still fits; the first byte beyond it brings the notice.
    QTest::newRow("exactly the limit") << NoteFileLimit << false;
    QTest::newRow("one byte more") << NoteFileLimit + 1 << true;
    QTest::newRow("1 GiB, sparse") << (qint64(1) << 30) << true;
}

// The file is a short item, a hole (zero bytes, made by growing the file without writing, so a
// 1 GiB note takes no disk space) and one last byte.
void NoteFileTest::longNoteShowsItsStartAndSaysItWasCut() {
    QFETCH(qint64, size);
    QFETCH(bool, cut);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Notice.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Start,");
    // Growing to size - 1 and writing one byte at that offset gives a file of exactly size bytes.
    QVERIFY(file.resize(size - 1));
    QVERIFY(file.seek(size - 1));
    file.write("x");
    file.close();

    const QString note = readNoteFile(file.fileName());
    QVERIFY(note.startsWith(QStringLiteral("Start")));
    // Checked both ways: a note that fits must not end with the notice either.
    QCOMPARE(note.endsWith(noteCutNotice()), cut);
    // The notice comes on top of the limit, so the bound is the sum of both.
    QVERIFY(note.size() <= NoteFileLimit + noteCutNotice().size());
}

// A note without a blank, which a text box could not wrap, is shown cut into lines; nothing else
// of it changes.
void NoteFileTest::unbrokenRunsAreCutIntoLines() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Notice.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray run(64 * 1024, 'x');
    file.write("short words stay " + run);
    file.close();

    const QString note = readNoteFile(file.fileName());
    // \s matches the blanks and the added line feeds alike, so each piece is a run that cannot
    // wrap.
    for (const QString& piece : note.split(QRegularExpression(QStringLiteral("\\s")))) {
        QVERIFY(piece.size() <= LongestUnbrokenRun);
    }
    // The x right after the blank shows that the long run starts on the same line as the words
    // before it.
    QVERIFY(note.startsWith(QStringLiteral("short words stay x")));
    // The input has no line feed, so taking them all out must give it back whole. remove changes
    // its string, hence the copy.
    QCOMPARE(QString(note).remove(u'\n'), QString::fromLatin1("short words stay " + run));
}

QTEST_GUILESS_MAIN(NoteFileTest)
#include "test_note_file.moc"
