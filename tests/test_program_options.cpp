// The program's own command line: --help and --version answer and end, anything else is refused
// with the usage, and none of it needs a display.
#include <QTest>

#include "ProgramRun.h"
#include "core/ProgramOptions.h"

using Action = ProgramOptions::Action;

// Two levels are tested: parseProgramOptions called directly with argument lists, and the built
// program started as a process, where exit code and both output streams are checked.
class ProgramOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void answersOptionsCarryTheirFiles();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

// Values are streamed in the order of these columns. The outputHas parts are looked for anywhere
// in the output, so a row with an empty list says nothing about the output.
void ProgramOptionsTest::parses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outputHas");

    // Shared by the help rows and most refusals, so a refusal has to show how the program is used
    // as well as what was wrong.
    const QStringList usage{QStringLiteral("Usage: qnsyncsetup [options]"),
                            QStringLiteral("--help"), QStringLiteral("--version")};
    QTest::newRow("no arguments runs the wizard")
        << QStringList{} << Action::RunWizard << 0 << QStringList{};
    QTest::newRow("--help") << QStringList{"--help"} << Action::ShowHelp << 0 << usage;
    QTest::newRow("-h") << QStringList{"-h"} << Action::ShowHelp << 0 << usage;
    QTest::newRow("help names the log switch")
        << QStringList{"--help"} << Action::ShowHelp << 0
        << QStringList{QStringLiteral("QT_LOGGING_RULES=\"qnsync.*=true\"")};
    // The number is the one parses() passes in, so the output must come from that argument and not
    // from the built version.
    QTest::newRow("--version") << QStringList{"--version"} << Action::ShowVersion << 0
                               << QStringList{"qnsyncsetup 9.8.7\n"};
    QTest::newRow("-v") << QStringList{"-v"} << Action::ShowVersion << 0
                        << QStringList{"qnsyncsetup 9.8.7\n"};
    // The message names the option alone, without its dashes and its value.
    QTest::newRow("unknown option") << QStringList{"--db=/tmp/site.qnd"} << Action::Refuse << 2
                                    << (QStringList{QStringLiteral("Unknown option 'db'")} + usage);
    // Qt's own command line options get no exception here; they are refused like any unknown one.
    QTest::newRow("toolkit option")
        << QStringList{"-platform", "offscreen"} << Action::Refuse << 2 << usage;
    QTest::newRow("a file name") << QStringList{"site.qnd"} << Action::Refuse << 2
                                 << (QStringList{QStringLiteral("takes no arguments: site.qnd")} +
                                     usage);
    // The refusal wins over the help request: the exit code is 2, not the 0 that --help gives
    // alone.
    QTest::newRow("help beside a stray argument is refused")
        << QStringList{"--help", "extra"} << Action::Refuse << 2 << usage;
    QTest::newRow("help lists the answers options")
        << QStringList{"--help"} << Action::ShowHelp << 0
        << QStringList{"--answers <file>", "--dry-run", "--save-answers <file>", "Exit status: 0"};
    QTest::newRow("answers") << QStringList{"--answers", "site.ini"} << Action::RunAnswers << 0
                             << QStringList{};
    QTest::newRow("a dry run needs answers")
        << QStringList{"--dry-run"} << Action::Refuse << 2
        << (QStringList{"--dry-run goes only with --answers"} + usage);
    // Saving belongs to a wizard run, so the two options exclude each other even though each has a
    // file name.
    QTest::newRow("answers are not saved from answers")
        << QStringList{"--answers", "a.ini", "--save-answers", "b.ini"} << Action::Refuse << 2
        << usage;
    // The option stands last with no value after it, unlike the row below, where a value is given
    // but names no file.
    QTest::newRow("answers without a file")
        << QStringList{"--answers"} << Action::Refuse << 2 << usage;
    QTest::newRow("answers saved to no file")
        << QStringList{"--save-answers", ""} << Action::Refuse << 2
        << (QStringList{"--save-answers needs a file name"} + usage);
}

void ProgramOptionsTest::parses() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outputHas);

    // The first element is the program path, as in a real argument list, and is not taken as a
    // file name.
    const ProgramOptions options = parseProgramOptions(
        QStringList{QStringLiteral("/usr/bin/qnsyncsetup")} + arguments, QStringLiteral("9.8.7"));
    QCOMPARE(options.action, action);
    QCOMPARE(options.exitCode, exitCode);
    for (const QString& part : outputHas) {
        QVERIFY2(options.output.contains(part), qPrintable(options.output));
    }
}

// Checks the fields the table above leaves out: the two file names and the dry run flag.
void ProgramOptionsTest::answersOptionsCarryTheirFiles() {
    const auto parse = [](const QStringList& arguments) {
        return parseProgramOptions(QStringList{QStringLiteral("qnsyncsetup")} + arguments,
                                   QStringLiteral("1"));
    };
    // The options come in the reverse of the usual order, and the file name holds a space; as one
    // list element it must stay whole.
    const ProgramOptions dryRun = parse({"--dry-run", "--answers", "site 2.ini"});
    QCOMPARE(dryRun.action, Action::RunAnswers);
    QCOMPARE(dryRun.answersFile, QStringLiteral("site 2.ini"));
    QVERIFY(dryRun.dryRun);
    // The form with an equals sign. Saving answers does not change the action: the wizard still
    // runs.
    const ProgramOptions save = parse({"--save-answers=first.ini"});
    QCOMPARE(save.action, Action::RunWizard);
    QCOMPARE(save.saveAnswersFile, QStringLiteral("first.ini"));
    QVERIFY(parse({}).saveAnswersFile.isEmpty());
}

// An empty stdoutHas means that nothing at all may be printed there; an empty stderrHas checks
// nothing, since every string contains the empty one.
void ProgramOptionsTest::answersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: qnsyncsetup" << QString();
    // QNSYNC_VERSION is a string literal set at build time and joined with its neighbours by the
    // compiler, so this row checks the real version.
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("qnsyncsetup " QNSYNC_VERSION "\n") << QString();
    // A bad option is answered with 2 even though there is no display, so the arguments are judged
    // before the display is needed.
    QTest::newRow("refused before any window")
        << QStringList{"--bogus"} << 2 << QString() << "Unknown option 'bogus'";
    // Code 1 keeps a missing display apart from a refused command line, which ends with 2.
    QTest::newRow("no arguments needs a display")
        << QStringList{} << 1 << QString() << "no display is available";
}

// The built program itself, with every way to a display taken away.
void ProgramOptionsTest::answersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    const ProgramRun run = runWithoutDisplay(arguments);
    // Checked first, because the exit code means something only for a process that has ended, and
    // ended normally.
    QVERIFY(run.finished);
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
    QVERIFY2(run.out.contains(stdoutHas), qPrintable(run.out));
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    // The contains check above passes for an empty expectation, so silence on stdout needs this
    // check of its own.
    if (stdoutHas.isEmpty()) {
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    }
}

// The test process needs no display itself, so it can run on a machine that has none.
QTEST_GUILESS_MAIN(ProgramOptionsTest)
#include "test_program_options.moc"
