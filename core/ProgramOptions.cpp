/*
 * Turns the command line into one ProgramOptions record and leaves the acting to the caller:
 * nothing is printed or ended here. Refusals, help and version each return early with their
 * finished text and exit code; what remains is a run with answers or the wizard. The checks for
 * errors come before help and version, so a faulty command line is refused even when it also asks
 * for help.
 */
#include "core/ProgramOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

QString programName() {
    return QStringLiteral("qnsyncsetup");
}

// The options that only go together with others, or not together; empty text when all is well.
QString misusedOptions(bool answers, bool dryRun, bool saveAnswers,
                       const QString& saveAnswersFile) {
    if (dryRun && !answers) {
        return QCoreApplication::translate("ProgramOptions", "--dry-run goes only with --answers");
    }
    // The flag and the value come in separately because an empty value has two causes: the option
    // is absent, which is fine, or it was typed as --save-answers= with nothing behind it, which
    // is refused here. When the option is the last word and has no value at all, the parser itself
    // reports it.
    if (saveAnswers && saveAnswersFile.isEmpty()) {
        return QCoreApplication::translate("ProgramOptions", "--save-answers needs a file name");
    }
    if (answers && saveAnswers) {
        return QCoreApplication::translate(
            "ProgramOptions",
            "--save-answers keeps the choices made in the pages; with "
            "--answers there are none");
    }
    return {};
}

ProgramOptions answer(ProgramOptions::Action action, const QString& output, int exitCode) {
    ProgramOptions options;
    options.action = action;
    options.output = output;
    options.exitCode = exitCode;
    return options;
}

// The reason leads, as in "qnsyncsetup: takes no arguments: x", and the full usage follows from
// the next line on.
ProgramOptions refused(const QString& why, const QString& usage) {
    return answer(ProgramOptions::Action::Refuse,
                  programName() + QStringLiteral(": ") + why + u'\n' + usage, ExitStatus::Usage);
}

}  // namespace

ProgramOptions parseProgramOptions(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "ProgramOptions",
        "Prepares one site of the Quintra sales package for synchronisation with "
        "Vantrel: six pages that read the site database, collect the schedule and "
        "the transport, and make a desktop shortcut for QNSync.exe.\n"
        "Diagnostics: QT_LOGGING_RULES=\"qnsync.*=true\".\n"
        "Exit status: 0 when everything was written; 1 when it was not (a step "
        "refused, with its page and field on standard error, a damaged answers "
        "file, or no display for the pages); 2 for a usage error."));
    // Declared here rather than through the parser's built-in options, which also offer help on
    // toolkit options that this program refuses.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("ProgramOptions", "Displays this help and ends."));
    const QCommandLineOption versionOption(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("ProgramOptions", "Displays the version and ends."));
    const QCommandLineOption answers(
        QStringLiteral("answers"),
        QCoreApplication::translate(
            "ProgramOptions",
            "Sets the site up without a window: runs the pages' steps with the "
            "choices in <file>, an INI file with one section a page, as --save-answers "
            "writes it."),
        QCoreApplication::translate("ProgramOptions", "file"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        QCoreApplication::translate(
            "ProgramOptions",
            "With --answers: prints what would be written (the preferences text as a "
            "unified diff, each partner site's LastSync before and after, the engine "
            "command line, the shortcut file and where it would go) and writes "
            "nothing."));
    const QCommandLineOption saveAnswers(
        QStringLiteral("save-answers"),
        QCoreApplication::translate(
            "ProgramOptions",
            "Writes the choices made in the pages to <file> at Finish, as answers for "
            "the next site (nothing secret is in them)."),
        QCoreApplication::translate("ProgramOptions", "file"));
    parser.addOption(help);
    parser.addOption(versionOption);
    parser.addOption(answers);
    parser.addOption(dryRun);
    parser.addOption(saveAnswers);

    // parse() only returns false on an unknown option or a missing value, where process() would
    // print a message and end the program itself.
    const bool parsed = parser.parse(arguments);
    // The parser names the program only once an application object exists, which it does not
    // before the toolkit starts; the first line is written here.
    const QString parserHelp = parser.helpText();
    // mid() starts at the parser's first line break, so its own usage line is dropped while the
    // break stays to end the line written here.
    const QString usage =
        //: %1: the program's name, qnsyncsetup
        QCoreApplication::translate("ProgramOptions", "Usage: %1 [options]").arg(programName()) +
        parserHelp.mid(parserHelp.indexOf(u'\n'));

    if (!parsed) {
        return refused(parser.errorText(), usage);
    }
    // The parser takes loose words without an error. Unless refused here, a file name typed
    // without --answers would open the wizard and be ignored.
    if (!parser.positionalArguments().isEmpty()) {
        //: %1: the arguments that were given, separated by blanks
        return refused(QCoreApplication::translate("ProgramOptions", "takes no arguments: %1")
                           .arg(parser.positionalArguments().join(u' ')),
                       usage);
    }
    // Stands before the help check: "--help --dry-run" gives this refusal with status 2, not the
    // help with status 0.
    if (const QString misuse = misusedOptions(parser.isSet(answers), parser.isSet(dryRun),
                                              parser.isSet(saveAnswers), parser.value(saveAnswers));
        !misuse.isEmpty()) {
        return refused(misuse, usage);
    }
    // Asked before the version, so help wins when both are given.
    if (parser.isSet(help)) {
        return answer(ProgramOptions::Action::ShowHelp, usage, ExitStatus::Written);
    }
    if (parser.isSet(versionOption)) {
        return answer(ProgramOptions::Action::ShowVersion, programName() + u' ' + version + u'\n',
                      ExitStatus::Written);
    }
    // Without --answers the record keeps its default action, RunWizard.
    ProgramOptions options;
    if (parser.isSet(answers)) {
        options.action = ProgramOptions::Action::RunAnswers;
        options.answersFile = parser.value(answers);
        options.dryRun = parser.isSet(dryRun);
    }
    // value() gives empty text for an option that is not set, which the record reads as none. In a
    // run with answers it is always empty, since the two options together were refused above.
    options.saveAnswersFile = parser.value(saveAnswers);
    return options;
}
