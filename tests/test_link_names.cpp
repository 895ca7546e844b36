// The rules a Windows shortcut's name, path and target must keep, checked here as plain code:
// the device names the system keeps, the characters a file name cannot hold, and the lengths a
// shortcut and the program it starts can have. Under Wine the same rules are met again through
// the shell (tests/windows/shell_check.cpp).
#include <QTest>

#include "support/win/LinkNames.h"

namespace {

// Checks the texts that linkNameProblem, linkPathProblem and linkTargetProblem in winshell return:
// an empty text means the input is accepted, and a refusal must match its message character for
// character. Qt Test runs the function ending in _data first, then calls the test of the same name
// once for each row that function added. The tests compare through problemText, which turns the
// wide string into a QString so that a failed comparison can print both sides. They share no
// state, so a row can be added without regard to the others.
QString problemText(const std::wstring& text) {
    return QString::fromStdWString(text);
}

}  // namespace

class LinkNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Every device name, in either case, bare or with an extension or blanks after it; and names
    // that merely begin like one.
    void deviceNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("device");
        // The last six end in the superscript digits one, two and three. They are written as
        // escapes, so the file's encoding cannot change them.
        const QStringList devices = {"CON",
                                     "PRN",
                                     "AUX",
                                     "NUL",
                                     "COM0",
                                     "COM1",
                                     "COM2",
                                     "COM3",
                                     "COM4",
                                     "COM5",
                                     "COM6",
                                     "COM7",
                                     "COM8",
                                     "COM9",
                                     "LPT0",
                                     "LPT1",
                                     "LPT2",
                                     "LPT3",
                                     "LPT4",
                                     "LPT5",
                                     "LPT6",
                                     "LPT7",
                                     "LPT8",
                                     "LPT9",
                                     "CONIN$",
                                     "CONOUT$",
                                     QStringLiteral("COM\u00b9"),
                                     QStringLiteral("COM\u00b2"),
                                     QStringLiteral("COM\u00b3"),
                                     QStringLiteral("LPT\u00b9"),
                                     QStringLiteral("LPT\u00b2"),
                                     QStringLiteral("LPT\u00b3")};
        // Three rows for each device: CON gives "CON", "con.txt" and "CON .lnk", so case, an
        // extension and a blank before the extension must not hide the device name.
        for (const QString& device : devices) {
            QTest::newRow(qPrintable(device)) << device << true;
            QTest::newRow(qPrintable(device.toLower() + ".txt"))
                << device.toLower() + ".txt" << true;
            QTest::newRow(qPrintable(device + " .lnk")) << device + " .lnk" << true;
        }
        // Near misses that a check by prefix alone would refuse: COM10 has a digit too many, COM
        // and LPT have none, CONIN and CONOUT lack the "$", and "Vantrel CON" holds the device
        // name only at its end.
        for (const QString name : {"CONSOLE", "COM10", "LPT", "COM", "CONIN", "CONOUT", "NULL.txt",
                                   "Vantrel CON", "AUXILIARY"}) {
            QTest::newRow(qPrintable(name)) << QString(name) << false;
        }
        // Superscript digits count only from one to three, so a check that took any superscript
        // digit would fail here.
        QTest::newRow("superscript four") << QStringLiteral("COM\u2074") << false;
    }
    void deviceNames() {
        QFETCH(QString, name);
        QFETCH(bool, device);
        const QString problem = problemText(winshell::linkNameProblem(name.toStdWString()));
        // The message quotes the name as it was given, with its case and extension: "con.txt" is
        // refused as "con.txt", not as CON.
        QCOMPARE(problem, device ? "\"" + name + "\" names a device and cannot name a shortcut."
                                 : QString());
    }

    void otherNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << ""
                               << "The shortcut needs a name.";
        // This name breaks two rules, the leading dot and the backslash. The expected text fixes
        // which one is reported: the dot.
        QTest::newRow("leading dot") << "..\\outside"
                                     << "A shortcut name cannot begin with \".\".";
        QTest::newRow("backslash") << "up\\x"
                                   << "A shortcut name cannot hold \"\\\".";
        QTest::newRow("colon") << "Vantrel:stream"
                               << "A shortcut name cannot hold \":\".";
        QTest::newRow("line break") << "a\nb"
                                    << "A shortcut name cannot hold control characters.";
        QTest::newRow("blanks and letters beyond ASCII")
            << QStringLiteral("Vantrel Zweigstelle K\u00f6ln") << "";
        // 251 characters and the four of ".lnk" make 255, the most a file name can have on NTFS.
        QTest::newRow("longest name") << QString(251, u'N') << "";
        QTest::newRow("one character too long")
            << QString(252, u'N')
            << "The shortcut name is too long: it has 252 characters, and can have at most 251.";
    }
    void otherNames() {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(problemText(winshell::linkNameProblem(name.toStdWString())), problem);
    }

    // The shortcut's whole path, folder, separator, name and ".lnk", within the path limit.
    void pathLengths_data() {
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("fits");
        // "C:\Users\Site\Desktop" has 21 characters: with "\" and ".lnk", a name of 233 fits.
        QTest::newRow("at the limit") << 233 << true;
        QTest::newRow("one past it") << 234 << false;
    }
    void pathLengths() {
        QFETCH(int, nameLength);
        QFETCH(bool, fits);
        const std::wstring folder = L"C:\\Users\\Site\\Desktop";
        // Both lengths, 233 and 234, are within the 251 a name may have by itself, so a refusal
        // here comes from the folder's length. The name is passed without ".lnk"; the function
        // counts the separator and the extension itself.
        const QString problem = problemText(
            winshell::linkPathProblem(folder, std::wstring(std::size_t(nameLength), L'N')));
        if (fits) {
            QCOMPARE(problem, QString());
        } else {
            // The 260 is 21 for the folder, 1 for the separator, 234 for the name and 4 for
            // ".lnk".
            QCOMPARE(problem, QStringLiteral("The shortcut name is too long for the desktop folder "
                                             "\"C:\\Users\\Site\\Desktop\": the shortcut's path "
                                             "would have 260 characters, and can have at most "
                                             "259. Choose a shorter name."));
        }
    }

    void targets_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("problem");
        QTest::newRow("none") << 0 << "The shortcut needs a program to start.";
        QTest::newRow("at the limit") << 259 << "";
        QTest::newRow("one past it")
            << 260
            << "The program's path is too long for a shortcut: it has 260 characters, and a "
               "shortcut can start a program whose path has at most 259.";
    }
    void targets() {
        QFETCH(int, length);
        QFETCH(QString, problem);
        // "C:\" and ".exe" take 7 characters, so a length of 259 needs 252 letters between them.
        // Zero is handled apart because 0 - 7 would become a huge unsigned count; a new row needs
        // a length of 0 or at least 7.
        const std::wstring target =
            length == 0 ? std::wstring()
                        : L"C:\\" + std::wstring(std::size_t(length - 7), L'E') + L".exe";
        // Checks the test's own arithmetic first, so that a wrongly built path is not mistaken for
        // a wrong rule.
        QCOMPARE(target.size(), std::size_t(length));
        QCOMPARE(problemText(winshell::linkTargetProblem(target)), problem);
    }
};

QTEST_GUILESS_MAIN(LinkNamesTest)
#include "test_link_names.moc"
