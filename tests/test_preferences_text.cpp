// The preferences text model: pieces of a text, the split into lines, replacing and inserting
// lines, the rebuild, and a comparison with a plain, slow rendering of the same rules.
#include <QRandomGenerator>
#include <QTest>

#include "FixtureDb.h"
#include "prefs/PreferencesText.h"
#include "prefs/StoredText.h"

namespace {

using Calls = QList<QStringList>;  // each call: search text, new line, section name

const QString crLf = QStringLiteral("\r\n");
// Made from a QChar, since a conversion from a C string would stop at the NUL and give an empty
// string.
const QString Nul = QString(QChar(u'\0'));

// The order matters: SeparateCommands works on the text that setSource has stored. BuildCommands
// is left to the caller, so a test can look at or change the lines before the rebuild.
PreferencesText split(const QString& text) {
    PreferencesText model;
    model.setSource(text);
    model.SeparateCommands();
    return model;
}

// Control characters spelled out, so a failing generated text can be read in the log.
QString visible(const QString& text) {
    QString shown = text;
    // The markers hold none of the characters replaced by the later steps, so no step can alter
    // what an earlier one wrote.
    shown.replace(QLatin1Char('\r'), QLatin1String("<CR>"))
        .replace(QLatin1Char('\n'), QLatin1String("<LF>"))
        .replace(QLatin1Char('\t'), QLatin1String("<TAB>"))
        .replace(QChar(u'\0'), QLatin1String("<NUL>"));
    return shown;
}

// The line rules in their plainest form, as slow as they come: every line is taken by Parse on
// its own, and an insertion shifts the table down one entry at a time.
namespace Reference {

// Counts the lines first and then fetches them by number. Parse belongs to the class under test,
// so the comparisons built on this function rest on Parse being right, which the table in
// parse_data checks separately.
QStringList split(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const QString beforeNul = nul < 0 ? text : text.left(nul);
    // Text after the last CR LF is a line of its own only if there is some. "A=1\r\nB=2" has one
    // CR LF and an open last line, which makes 2 lines; "A=1\r\n" ends closed and makes 1; a text
    // that begins with a NUL makes 0.
    const bool lastLineOpen = !beforeNul.isEmpty() && !beforeNul.endsWith(crLf);
    const qsizetype lineCount = beforeNul.count(crLf) + (lastLineOpen ? 1 : 0);
    QStringList lines;
    // Parse numbers the pieces from 1. It is given the whole text, NUL included, while the count
    // above stops the loop at the last line before the NUL.
    for (int n = 1; n <= lineCount; ++n) {
        lines << PreferencesText::Parse(text, n, crLf);
        // The end line is kept as the last entry and what follows is dropped. Parse has already
        // removed trailing blanks, so "[End]   " matches here, while "[End]\t" and "[end]" do not.
        if (lines.last() == QLatin1String("[End]")) {
            break;
        }
    }
    return lines;
}

// Works in two stages: replace the lines that begin with the search text, and only if there were
// none, insert the new line above the section's header. The section plays no part in the first
// stage, so a match under another header is replaced too and prevents the insertion.
void update(QStringList& lines, const QString& search, const QString& newLine,
            const QString& section) {
    bool replaced = false;
    for (QString& line : lines) {
        // For a line shorter than the search text, left returns the whole line, which then
        // differs: "A=1" is not begun by "A=1X". The comparison is case-sensitive, and an empty
        // search text would match all lines.
        if (line.left(search.size()) == search) {
            line = newLine;
            replaced = true;
        }
    }
    if (replaced) {
        return;
    }
    // The header has to equal the whole line, in the same case. Trailing blanks in the source do
    // no harm, because the split has already removed them.
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    qsizetype n = 0;
    while (n < lines.size() && lines[n] != header) {
        ++n;
    }
    // Without the header there is no place to insert, so the lines stay as they are.
    if (n == lines.size()) {
        return;
    }
    // Grow by one entry, then copy from the end downwards, so that an entry is copied on before it
    // is overwritten. Afterwards the header stands at both n and n + 1, and entry n is free to be
    // overwritten.
    lines.append(QString());
    for (qsizetype k = lines.size() - 1; k > n; --k) {
        lines[k] = lines[k - 1];
    }
    // An empty line directly above the header stays directly above it, and the new line goes
    // before it. With "A=1", "", "[Beta]" the header is at n = 2: entry 1 becomes "K=5", entry 2
    // becomes empty, and the header is now entry 3. The test n >= 1 covers a header on the first
    // line, which has nothing above it.
    if (n >= 1 && lines[n - 1].isEmpty()) {
        lines[n - 1] = newLine;
        lines[n] = QString();
    } else {
        lines[n] = newLine;
    }
}

// What makes a text unfit for a rewrite, checked character by character: "NUL" with more text
// after it, "CR alone" or "LF alone" (whichever comes first) in a text without CR LF, or empty.
QString unfit(const QString& text) {
    // Stays at the full length when no end line is found.
    qsizetype readEnd = text.size();
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(crLf, start);
        end = end < 0 ? text.size() : end;
        QString line = text.mid(start, end - start);
        // Only blanks are cut, as in the split, so an end line followed by a tab does not end the
        // text here either.
        while (line.endsWith(u' ')) {
            line.chop(1);
        }
        if (line == QLatin1String("[End]")) {
            // The reading end lies behind the end line and its trailing blanks, but before its CR
            // LF.
            readEnd = end;
            break;
        }
        // Steps over the two characters of the CR LF. After a last line without one, end is the
        // text size, so start goes past it and the loop stops.
        start = end + 2;
    }
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // A NUL behind the end line does not count, nor does one that is the very last character: in
    // "A=1" plus NUL it is at index 3 of 4 characters, and nothing follows that could be lost.
    if (nul >= 0 && nul < readEnd && nul + 1 < text.size()) {
        return QStringLiteral("NUL");
    }
    // A single CR LF anywhere, even after the end line, makes lone CRs and LFs acceptable: they
    // are then ordinary characters inside a line.
    if (text.contains(crLf)) {
        return {};
    }
    // Without a CR LF the whole text is one line, so readEnd is the full length here, and only a
    // NUL at the very end shortens the range.
    const qsizetype checked = nul >= 0 ? qMin(nul, readEnd) : readEnd;
    // Going from left to right makes the first lone character decide: "a\nb\r" gives "LF alone",
    // although a CR follows.
    for (qsizetype i = 0; i < checked; ++i) {
        if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')) {
            return QStringLiteral("CR alone");
        }
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) {
            return QStringLiteral("LF alone");
        }
    }
    return {};
}

}  // namespace Reference

// Pieces are joined without a separator, so neighbours can merge into something new: "\r" before
// "\n" becomes a line break, and "[End]" before "x" is no longer an end line. CR LF is listed
// several times so that it is drawn more often and the texts have more lines.
QString randomText(QRandomGenerator& random) {
    static const QStringList pieces = {
        QStringLiteral("K=1"),
        QStringLiteral("K="),
        QStringLiteral("Ka=2"),
        QStringLiteral("k=3"),
        QStringLiteral("A=1"),
        QStringLiteral("x"),
        QStringLiteral("[Beta]"),
        QStringLiteral("[beta]"),
        QStringLiteral("[Alpha]"),
        QStringLiteral("[Beta] "),
        QStringLiteral("[End]"),
        QStringLiteral("[end]"),
        QStringLiteral(" [End]"),
        QStringLiteral("[End]  "),
        QStringLiteral("  "),
        QStringLiteral(" "),
        QStringLiteral("\t"),
        QStringLiteral("\r"),
        QStringLiteral("\n"),
        QStringLiteral("\r\n"),
        QStringLiteral("\r\n"),
        QStringLiteral("\r\n"),
        QStringLiteral("\r\n"),
        QStringLiteral("\r\n\r\n"),
        Nul,
    };
    QString text;
    // Gives 0 to 39 pieces, so empty texts are generated as well.
    const int count = random.bounded(40);
    for (int i = 0; i < count; ++i) {
        text += pieces[random.bounded(int(pieces.size()))];
    }
    return text;
}

// Turns the calls into the form that updateSettingsInOrder takes, keeping their order, on which
// the result depends. A call must hold three strings, because they are read by index without a
// check.
QList<PreferencesText::Setting> settings(const Calls& calls) {
    QList<PreferencesText::Setting> settings;
    for (const QStringList& call : calls) {
        settings.append({call[0], call[1], call[2]});
    }
    return settings;
}

// The choices are meant to meet the pieces of randomText and one another. "Z=" begins none of
// those pieces but does begin the new line "Z=1", so it can hit what an earlier call wrote. A new
// line "[Beta]" can create a header for a later call, and an empty one can become the empty line
// above a header. No piece holds "[Gamma]", so a call for that section can only replace.
QStringList randomCall(QRandomGenerator& random) {
    static const QStringList searches = {
        QStringLiteral("K="), QStringLiteral("K"),     QStringLiteral("k="), QStringLiteral("["),
        QStringLiteral("A="), QStringLiteral("[End]"), QStringLiteral("Z="),
    };
    static const QStringList newLines = {QStringLiteral("K=5"), QStringLiteral("Z=1"),
                                         QStringLiteral(""), QStringLiteral("[Beta]")};
    static const QStringList sections = {QStringLiteral("Beta"), QStringLiteral("Alpha"),
                                         QStringLiteral("End"), QStringLiteral("beta"),
                                         QStringLiteral("Gamma")};
    // The entries of a braced list are evaluated from left to right, so the three draws come in a
    // fixed order and a given seed yields the same calls.
    return {searches[random.bounded(int(searches.size()))],
            newLines[random.bounded(int(newLines.size()))],
            sections[random.bounded(int(sections.size()))]};
}

}  // namespace

// Qt Test runs the private slots as test functions; a slot whose name ends in _data fills the
// table for the slot named before the suffix, which then runs once per row. The column names and
// types must agree with the QFETCH lines.
class PreferencesTextTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("expected");

        // Three pieces: "ab" with two blanks, an empty one, and "cd" without a closing CR LF.
        const QString twoLines = QStringLiteral("ab  \r\n\r\ncd");
        QTest::newRow("piece 1, blanks removed") << twoLines << 1 << crLf << "ab";
        QTest::newRow("piece 0 is the first") << twoLines << 0 << crLf << "ab";
        QTest::newRow("negative piece is the first") << twoLines << -3 << crLf << "ab";
        QTest::newRow("empty line") << twoLines << 2 << crLf << "";
        QTest::newRow("last line needs no CR LF") << twoLines << 3 << crLf << "cd";
        QTest::newRow("no such piece") << twoLines << 4 << crLf << "";

        const QString withNul = QStringLiteral("ab\r\ncd") + Nul + QStringLiteral("ef");
        QTest::newRow("NUL: line before it") << withNul << 2 << crLf << "cd";
        QTest::newRow("NUL: nothing after it") << withNul << 3 << crLf << "";
        QTest::newRow("NUL: never read past") << withNul << 4 << crLf << "";

        QTest::newRow("leading blanks and trailing tab stay")
            << QStringLiteral(" a\t  \r\nb") << 1 << crLf << " a\t";
        QTest::newRow("blank-only line") << QStringLiteral("   \r\nb") << 1 << crLf << "";
        QTest::newRow("lone LF inside the line")
            << QStringLiteral("a\nb\r\nc") << 1 << crLf << "a\nb";
        // The CR LF is found at index 2, so the first CR belongs to piece 1 and piece 2 starts
        // cleanly at "b".
        QTest::newRow("CR before the line break") << QStringLiteral("a\r\r\nb") << 2 << crLf << "b";
        QTest::newRow("after a final line break") << QStringLiteral("ab\r\n") << 2 << crLf << "";
        QTest::newRow("empty source") << QString() << 1 << crLf << "";
        // Each search resumes one character after the previous match began, so overlapping
        // delimiters are all found.
        QTest::newRow("overlapping delimiters, piece 2")
            << QStringLiteral("aaab") << 2 << QStringLiteral("aa") << "ab";
        QTest::newRow("overlapping delimiters, piece 3")
            << QStringLiteral("aaab") << 3 << QStringLiteral("aa") << "b";
    }

    void parse() {
        QFETCH(QString, source);
        QFETCH(int, element);
        QFETCH(QString, delimiter);
        QFETCH(QString, expected);
        // Kept to show that Parse leaves the text it is given as it was.
        const QString before = source;
        QCOMPARE(PreferencesText::Parse(source, element, delimiter), expected);
        QCOMPARE(source, before);
    }

    void splitAndRebuild_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("empty text") << QString() << QStringList();
        QTest::newRow("only [End]") << QStringLiteral("[End]") << QStringList{"[End]"};
        QTest::newRow("only [End] with line break")
            << QStringLiteral("[End]\r\n") << QStringList{"[End]"};
        QTest::newRow("text after [End] dropped")
            << QStringLiteral("A=1\r\n[End]\r\nB=2\r\n") << QStringList{"A=1", "[End]"};
        QTest::newRow("[End] with trailing blanks ends the text")
            << QStringLiteral("A=1\r\n[End]   \r\nB=2") << QStringList{"A=1", "[End]"};
        QTest::newRow("[end] in lower case does not")
            << QStringLiteral("[end]\r\nB=2\r\n[End]") << QStringList{"[end]", "B=2", "[End]"};
        QTest::newRow("[End] after a blank does not")
            << QStringLiteral(" [End]\r\nB=2") << QStringList{" [End]", "B=2"};
        QTest::newRow("[End] before a tab does not")
            << QStringLiteral("[End]\t\r\nB=2") << QStringList{"[End]\t", "B=2"};
        QTest::newRow("blanks trimmed at the end only")
            << QStringLiteral("  \r\n  A=1\t \r\n[End]") << QStringList{"", "  A=1\t", "[End]"};
        QTest::newRow("lone LF and CR stay in their line")
            << QStringLiteral("A=1\nB=2\r\nC\r=3\r\n[End]")
            << QStringList{"A=1\nB=2", "C\r=3", "[End]"};
        QTest::newRow("CR before the line break")
            << QStringLiteral("A\r\r\nB") << QStringList{"A\r", "B"};
        QTest::newRow("no [End]: every line, final line break adds none")
            << QStringLiteral("A=1\r\n\r\nB=2\r\n") << QStringList{"A=1", "", "B=2"};
        QTest::newRow("no [End] and no final line break")
            << QStringLiteral("A=1\r\nB=2") << QStringList{"A=1", "B=2"};
        // Three CR LFs close three lines: "A=1" and two empty ones. The end of the text adds no
        // fourth.
        QTest::newRow("trailing empty lines kept")
            << QStringLiteral("A=1\r\n\r\n\r\n") << QStringList{"A=1", "", ""};
        // The open line before the NUL still counts, while the end line behind it is not reached.
        QTest::newRow("NUL ends the text")
            << QStringLiteral("A=1\r\nB=2") + Nul + QStringLiteral("\r\nC=3\r\n[End]")
            << QStringList{"A=1", "B=2"};
        QTest::newRow("NUL right after a line break")
            << QStringLiteral("A=1\r\n") + Nul + QStringLiteral("B") << QStringList{"A=1"};
        QTest::newRow("NUL first") << Nul + QStringLiteral("[End]") << QStringList();
    }

    // The rebuild is compared with the expected lines, not with the source, since the two may
    // differ: text after the end line and trailing blanks are gone. The source itself must survive
    // both the split and the rebuild unchanged.
    void splitAndRebuild() {
        QFETCH(QString, source);
        QFETCH(QStringList, lines);
        PreferencesText model = split(source);
        QCOMPARE(model.Commands(), lines);
        QCOMPARE(model.CommandCount(), lines.size());
        model.BuildCommands();
        QCOMPARE(model.rebuilt(), crLfLines(lines));
        QCOMPARE(model.source(), source);
    }

    void updateSettings_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<Calls>("calls");
        QTest::addColumn<QStringList>("after");

        // One call shared by many rows: replace what begins with "K=", or else insert "K=5" above
        // "[Beta]".
        const Calls setK = {{"K=", "K=5", "Beta"}};
        QTest::newRow("empty line above the header")
            << QStringList{"[Alpha]", "A=1", "", "[Beta]", "B=2", "[End]"} << setK
            << QStringList{"[Alpha]", "A=1", "K=5", "", "[Beta]", "B=2", "[End]"};
        QTest::newRow("no empty line above the header")
            << QStringList{"[Alpha]", "A=1", "[Beta]", "B=2", "[End]"} << setK
            << QStringList{"[Alpha]", "A=1", "K=5", "[Beta]", "B=2", "[End]"};
        QTest::newRow("existing line replaced where it stands")
            << QStringList{"[Alpha]", "A=1", "", "[Beta]", "B=2", "K=1", "[End]"} << setK
            << QStringList{"[Alpha]", "A=1", "", "[Beta]", "B=2", "K=5", "[End]"};
        QTest::newRow("every beginning replaced, nothing inserted")
            << QStringList{"[Alpha]", "K=1", "", "[Beta]", "K=2", "K=", "[End]"} << setK
            << QStringList{"[Alpha]", "K=5", "", "[Beta]", "K=5", "K=5", "[End]"};
        // "[" begins all three bracketed lines, so the header of the named section is overwritten
        // as well. Because something was replaced, its loss does not matter to this call and
        // nothing is inserted.
        QTest::newRow("headers and [End] are lines like any other")
            << QStringList{"[Alpha]", "A=1", "[Beta]", "[End]"} << Calls{{"[", "Z=1", "Beta"}}
            << QStringList{"Z=1", "A=1", "Z=1", "Z=1"};
        QTest::newRow("beginning compared case by case")
            << QStringList{"[Alpha]", "k=1", "[Beta]", "[End]"} << setK
            << QStringList{"[Alpha]", "k=1", "K=5", "[Beta]", "[End]"};
        QTest::newRow("search text longer than the line")
            << QStringList{"A=1", "[Beta]", "[End]"} << Calls{{"A=1X", "A=2", "Beta"}}
            << QStringList{"A=1", "A=2", "[Beta]", "[End]"};
        QTest::newRow("no header: nothing changes")
            << QStringList{"[Alpha]", "A=1", "", "[Gamma]", "[End]"} << setK
            << QStringList{"[Alpha]", "A=1", "", "[Gamma]", "[End]"};
        QTest::newRow("header in other case: nothing changes")
            << QStringList{"[Alpha]", "A=1", "", "[beta]", "[End]"} << setK
            << QStringList{"[Alpha]", "A=1", "", "[beta]", "[End]"};
        QTest::newRow("header with trailing blanks still found")
            << QStringList{"A=1", "[Beta]   ", "[End]"} << setK
            << QStringList{"A=1", "K=5", "[Beta]", "[End]"};
        // After the first call the empty line is still directly above the header, now below "K=5".
        // The second call finds it there and puts "L=6" in its place, moving the empty line down
        // again.
        QTest::newRow("two insertions in the order of the calls")
            << QStringList{"[Alpha]", "A=1", "", "[Beta]", "[End]"}
            << Calls{{"K=", "K=5", "Beta"}, {"L=", "L=6", "Beta"}}
            << QStringList{"[Alpha]", "A=1", "K=5", "L=6", "", "[Beta]", "[End]"};
        QTest::newRow("two empty lines: new line between them")
            << QStringList{"A=1", "", "", "[Beta]", "[End]"} << setK
            << QStringList{"A=1", "", "K=5", "", "[Beta]", "[End]"};
        QTest::newRow("header twice: before the first only")
            << QStringList{"A=1", "[Beta]", "B=1", "[Beta]", "[End]"} << setK
            << QStringList{"A=1", "K=5", "[Beta]", "B=1", "[Beta]", "[End]"};
        QTest::newRow("header on line 1: above the header")
            << QStringList{"[Beta]", "B=2", "[End]"} << setK
            << QStringList{"K=5", "[Beta]", "B=2", "[End]"};
        QTest::newRow("empty text stays empty") << QStringList() << setK << QStringList();

        // Search texts that begin one another: each later call sees what the earlier ones
        // replaced and inserted.

        const QStringList sections = {"[Alpha]",           "A=1", "",     "[Tuning]", "T=1", "",
                                      "[Word Processing]", "W=1", "[End]"};
        // "AEMail=BEMail=" is longer than the part it shares with "AEMail=a1", so the second call
        // finds nothing to replace and inserts its own line.
        QTest::newRow("longer search after a shorter one: both inserted")
            << sections
            << Calls{{"AEMail=", "AEMail=a1", "Tuning"},
                     {"AEMail=BEMail=", "AEMail=BEMail=b2", "Tuning"}}
            << QStringList{"[Alpha]",  "A=1", "AEMail=a1", "AEMail=BEMail=b2",  "",
                           "[Tuning]", "T=1", "",          "[Word Processing]", "W=1",
                           "[End]"};
        // The first call inserts a line that also begins with "AEMail=". The second therefore
        // replaces it instead of inserting, and so does the third, which leaves one line in the
        // end.
        QTest::newRow("shorter search after longer ones replaces every line it begins")
            << sections
            << Calls{{"AEMail=BEMail=", "AEMail=BEMail=b2", "Tuning"},
                     {"AEMail=", "AEMail=a1", "Tuning"},
                     {"AEMail=", "AEMail=a3", "Tuning"}}
            << QStringList{"[Alpha]", "A=1", "AEMail=a3",         "",    "[Tuning]",
                           "T=1",     "",    "[Word Processing]", "W=1", "[End]"};
        // The third call names Tuning but replaces the line inserted above "[Word Processing]",
        // where it stays. "SyncPath=\" does not begin "SyncPath=D:\SYNC\", so the fourth call
        // inserts a second line. The last search, "S", begins both of them, and two equal lines
        // remain.
        QTest::newRow("a later search replaces an earlier inserted line that it begins")
            << sections
            << Calls{{"UseEMail=", "UseEMail=1", "Word Processing"},
                     {"SyncPath=", "SyncPath=D:\\SYNC\\", "Tuning"},
                     {"UseEMail=", "UseEMail=u", "Tuning"},
                     {"SyncPath=\\", "SyncPath=\\x", "Tuning"},
                     {"S", "SEMail=s", "Tuning"}}
            << QStringList{"[Alpha]",  "A=1",  "SEMail=s",   "SEMail=s", "",
                           "[Tuning]", "T=1",  "UseEMail=u", "",         "[Word Processing]",
                           "W=1",      "[End]"};
        // The first three calls widen the match step by step: "ABC" changes one line, "AB" two,
        // "A" three, until all read "A=z". Now "AB" begins none of them, so "AB=w" is inserted
        // above "[Tuning]", which is the first line. "ABCD" also finds nothing and goes above
        // "[Word Processing]", before its empty line.
        QTest::newRow("stored lines begun by several searches")
            << QStringList{"[Tuning]", "AB=1", "ABC=2", "A=3", "", "[Word Processing]", "[End]"}
            << Calls{{"ABC", "ABC=x", "Tuning"},
                     {"AB", "AB=y", "Word Processing"},
                     {"A", "A=z", "Tuning"},
                     {"AB", "AB=w", "Tuning"},
                     {"ABCD", "ABCD=v", "Word Processing"}}
            << QStringList{"AB=w", "[Tuning]",          "A=z",  "A=z", "A=z", "ABCD=v",
                           "",     "[Word Processing]", "[End]"};
        // The second call replaces although its section does not exist, since the header is needed
        // only for an insertion. The third finds neither a line nor a header and changes nothing.
        // The fourth no longer matches "XEMail=Y=2" and inserts below it.
        QTest::newRow("a new line begun by a later search text, a section missing")
            << sections
            << Calls{{"XEMail=", "XEMail=YEMail=1", "Tuning"},
                     {"XEMail=Y", "XEMail=Y=2", "Gamma"},
                     {"Q=", "Q=1", "Gamma"},
                     {"XEMail=YEMail=", "XEMail=YEMail=3", "Tuning"}}
            << QStringList{"[Alpha]",  "A=1", "XEMail=Y=2", "XEMail=YEMail=3",   "",
                           "[Tuning]", "T=1", "",           "[Word Processing]", "W=1",
                           "[End]"};
        QTest::newRow("the same search twice, the later one wins")
            << sections
            << Calls{{"EastEMail=", "EastEMail=a1", "Tuning"},
                     {"EastEMail=", "EastEMail=a2", "Tuning"},
                     {"EastEMail=", "EastEMail=", "Tuning"}}
            << QStringList{"[Alpha]", "A=1", "EastEMail=",        "",    "[Tuning]",
                           "T=1",     "",    "[Word Processing]", "W=1", "[End]"};
    }

    void updateSettings() {
        QFETCH(QStringList, before);
        QFETCH(Calls, calls);
        QFETCH(QStringList, after);
        PreferencesText model = split(crLfLines(before));
        for (const QStringList& call : calls) {
            // The call is expected to return true even in the rows where the header is missing and
            // nothing changes.
            QVERIFY(model.UpdateSettings(call[0], call[1], call[2]));
        }
        QCOMPARE(model.Commands(), after);
        QCOMPARE(model.CommandCount(), after.size());
        model.BuildCommands();
        QCOMPARE(model.rebuilt(), crLfLines(after));

        // The list form starts from a fresh split and must give the same lines as the single calls
        // made one after another.
        PreferencesText inOrder = split(crLfLines(before));
        inOrder.updateSettingsInOrder(settings(calls));
        QCOMPARE(inOrder.Commands(), after);
    }

    // A model can be used again: neither the old lines nor the inserted "K=5" may show up after a
    // new source has been split, and the rebuild must follow the new lines alone.
    void secondSplitShowsOnlyNewText() {
        PreferencesText model = split(crLfLines({"A=1", "B=2", "", "[Beta]", "C=3", "[End]"}));
        model.UpdateSettings(QStringLiteral("K="), QStringLiteral("K=5"), QStringLiteral("Beta"));
        model.setSource(crLfLines({"[Beta]", "[End]"}));
        model.SeparateCommands();
        QCOMPARE(model.Commands(), (QStringList{"[Beta]", "[End]"}));
        model.BuildCommands();
        QCOMPARE(model.rebuilt(), crLfLines({"[Beta]", "[End]"}));
    }

    // Neither the number of lines nor the length of the text is bounded, with or without an
    // "[End]" line.
    void longTextKeepsEveryLine_data() {
        QTest::addColumn<bool>("ended");
        QTest::newRow("with [End]") << true;
        QTest::newRow("without [End]") << false;
    }

    void longTextKeepsEveryLine() {
        QFETCH(bool, ended);
        QStringList lines;
        for (int n = 1; n <= 4000; ++n) {
            lines << QStringLiteral("Key%1=value of key %1").arg(n);
        }
        lines << ""
              << "[Tuning]"
              << "T=1";
        for (int n = 4001; n <= 5000; ++n) {
            lines << QStringLiteral("Key%1=value of key %1").arg(n);
        }
        if (ended) {
            lines << "[End]";
        }
        const QString source = crLfLines(lines);
        // These two checks concern the generated input: if it were ever made shorter, the test
        // would fail instead of quietly proving less.
        QVERIFY(lines.size() > 2000);
        QVERIFY(source.size() > 32765);

        PreferencesText model = split(source);
        QCOMPARE(model.Commands(), lines);
        model.UpdateSettings(QStringLiteral("SyncPath="), QStringLiteral("SyncPath=D:\\SYNC\\"),
                             QStringLiteral("Tuning"));
        // This line stands far behind the header, so the replacement has to reach lines that the
        // insertion above has just moved down by one.
        model.UpdateSettings(QStringLiteral("Key4999="), QStringLiteral("Key4999=changed"),
                             QStringLiteral("Tuning"));
        model.BuildCommands();

        QStringList expected = lines;
        // Index 4000 is the empty line above "[Tuning]", behind the 4000 keys. Inserting there
        // pushes the empty line to 4001, directly above the header, as the insertion rule demands.
        expected.insert(4000, QStringLiteral("SyncPath=D:\\SYNC\\"));
        expected[expected.indexOf(QStringLiteral("Key4999=value of key 4999"))] =
            QStringLiteral("Key4999=changed");
        QCOMPARE(model.CommandCount(), expected.size());
        QCOMPARE(model.rebuilt(), crLfLines(expected));
    }

    // A lone line end or a NUL anywhere in a long text, after "[End]" too, is found, and the
    // lines are those of the plain rendering.
    void longTextTellsEveryLoneLineEnd_data() {
        QTest::addColumn<int>("at");  // where the unit goes in; -1: nowhere
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("ended");  // "[End]" early in the text
        QTest::newRow("none") << -1 << QString() << false;
        QTest::newRow("none, ended") << -1 << QString() << true;
        // Position 0 is the very start of the text; most of the others lie on or next to 8192 and
        // 16384.
        for (const int at : {0, 8190, 8191, 8192, 8193, 16383, 16384, 24000}) {
            for (const QString& unit : {QStringLiteral("\r"), QStringLiteral("\n"), Nul}) {
                // The row name uses the spelled-out form, so no control character gets into the
                // test log.
                QTest::addRow("%s at %d", qPrintable(visible(unit)), at) << at << unit << false;
            }
        }
        QTest::newRow("CR after [End]") << 20000 << QStringLiteral("\r") << true;
        QTest::newRow("NUL after [End]") << 16384 << Nul << true;
    }

    void longTextTellsEveryLoneLineEnd() {
        QFETCH(int, at);
        QFETCH(QString, unit);
        QFETCH(bool, ended);
        QString source = ended ? QStringLiteral("A=1\r\n[End]\r\n") : QString();
        // The text grows to at least 30000 characters, so all positions in the table lie inside
        // it. QString::insert would fill a gap beyond the end with blanks and so change the text
        // under test.
        for (int n = 1; source.size() < 30000; ++n) {
            source += QStringLiteral("Key%1=value of key %1\r\n").arg(n);
        }
        if (at >= 0) {
            // Even if the unit lands between a CR and its LF, a lone one remains: "\r\r\n" has a
            // lone first CR, and "\r\n\n" a lone last LF.
            source.insert(at, unit);
        }
        const PreferencesText model = split(source);
        QCOMPARE(model.Commands(), Reference::split(source));
        // The answer covers the whole text: a unit behind the end line counts, although the split
        // drops that part.
        QCOMPARE(model.mayHoldLoneLineEnds(), at >= 0);
    }

    // Generated texts mixing every kind of line break, blanks, tabs, NULs, headers and end
    // lines, through split, a few updates and the rebuild, against the plain rendering.
    void matchesPlainRendering() {
        // The fixed seed makes all runs go through the same texts and calls, so a failure can be
        // repeated.
        QRandomGenerator random(20010304);
        for (int round = 0; round < 3000; ++round) {
            const QString source = randomText(random);
            PreferencesText model = split(source);
            QStringList expected = Reference::split(source);
            // The trail collects the text and the calls made so far. As the lines are compared
            // after each call, the last call named in a failure message is the one where the two
            // sides first differ.
            QString trail = QStringLiteral("text \"%1\"").arg(visible(source));
            QVERIFY2(model.Commands() == expected, qPrintable(trail + QStringLiteral(", split")));

            const int callCount = random.bounded(5);
            Calls calls;
            for (int n = 0; n < callCount; ++n) {
                const QStringList call = randomCall(random);
                model.UpdateSettings(call[0], call[1], call[2]);
                Reference::update(expected, call[0], call[1], call[2]);
                trail += QStringLiteral(", update(%1)").arg(visible(call.join(u'|')));
                QVERIFY2(model.Commands() == expected, qPrintable(trail));
                calls << call;
            }
            // Starts again from the source, because model already holds the updates. When no calls
            // were drawn, the empty list must leave the split lines as they are.
            PreferencesText inOrder = split(source);
            inOrder.updateSettingsInOrder(settings(calls));
            QVERIFY2(inOrder.Commands() == expected,
                     qPrintable(trail + QStringLiteral(", in order")));
            model.BuildCommands();
            QVERIFY2(model.rebuilt() == crLfLines(expected),
                     qPrintable(trail + QStringLiteral(", rebuild")));
        }
    }

    void unfitTextsAreToldAsTheCharacterCheckTellsThem() {
        QRandomGenerator random(20011225);
        for (int round = 0; round < 3000; ++round) {
            const QString source = randomText(random);
            const QString expected = Reference::unfit(source);
            const QString why = PreferencesText::whyNotRewritable(source);
            const QString trail = QStringLiteral("text \"%1\": \"%2\"").arg(visible(source), why);
            // This check is needed besides the next one: any string contains the empty string, so
            // a reason given for a fit text would pass there.
            QVERIFY2(why.isEmpty() == expected.isEmpty(), qPrintable(trail));
            QVERIFY2(why.contains(expected), qPrintable(trail));
        }
    }

    // Stored bytes come back byte for byte whatever they hold; valid UTF-8 reads as its text. The
    // cases put bytes that are no UTF-8 on either side of each eight-byte step of the scan.
    void storedBytesRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        // Exactly eight bytes long, so whatever is appended to it starts at the beginning of a new
        // step.
        const QByteArray eight("Key=abcd");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ascii across steps") << eight + eight + "xyz" << true;
        QTest::newRow("accent after a step") << eight + "\xC3\xA9" + eight << true;
        // Seven plain bytes come first, so the accent's first byte is the eighth of one step and
        // its second byte opens the next.
        QTest::newRow("accent ending a step") << QByteArray("Key=abc\xC3\xA9") + eight << true;
        QTest::newRow("four-byte character") << eight + "\xF0\x9F\x98\x80" << true;
        QTest::newRow("Windows-1252 in a step") << QByteArray("Caf\xE9=1\r\n") + eight << false;
        QTest::newRow("Windows-1252 ending a step") << QByteArray("Key=abc\xE9") + eight << false;
        QTest::newRow("Windows-1252 last") << eight + "\xE9" << false;
        QTest::newRow("sequence cut at the end") << eight + "\xE2\x82" << false;
        QTest::newRow("overlong slash") << eight + "\xC0\xAF" + eight << false;
        QTest::newRow("encoded surrogate") << eight + "\xED\xB2\x80" << false;
        QTest::newRow("lone continuation bytes") << QByteArray("\x80\xBF\xFF") << false;
        QTest::newRow("four-byte character across a step")
            << QByteArray("Key=abc\xF0\x9F\x98\x80") + eight << true;
        QTest::newRow("four-byte character beside a stand-in")
            << eight + "\xE9\xF0\x9F\x98\x80" << false;
        // U+1F480: its low half, U+DC80, is also the stand-in of the byte 0x80.
        QTest::newRow("four-byte character whose low half reads as a stand-in")
            << eight + "\xE9\xF0\x9F\x92\x80" << false;
    }
    void storedBytesRoundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        const QString text = fromStoredBytes(bytes);
        QCOMPARE(toStoredBytes(text), bytes);
        if (valid) {
            QCOMPARE(text, QString::fromUtf8(bytes));
        } else {
            // For invalid input, fromUtf8 puts in replacement characters from which the bytes
            // cannot be recovered, so the text must be a different one.
            QVERIFY(text != QString::fromUtf8(bytes));
        }
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file
// has to be included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(PreferencesTextTest)
#include "test_preferences_text.moc"
