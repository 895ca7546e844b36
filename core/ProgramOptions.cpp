#include "core/ProgramOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>

namespace {

QString programName() {
    return QStringLiteral("qnsyncsetup");
}

// The options that only go together with others, or not together; empty text when all is well.
QString misusedOptions(const QCommandLineParser& parser, const QCommandLineOption& answers,
                       const QList<QCommandLineOption>& answersOnly,
                       const QCommandLineOption& saveAnswers) {
    for (const QCommandLineOption& option : answersOnly) {
        if (parser.isSet(option) && !parser.isSet(answers)) {
            //: %1: the name of the option, which stays as it is
            return QCoreApplication::translate("ProgramOptions", "--%1 goes only with --answers")
                .arg(option.names().constFirst());
        }
    }
    if (parser.isSet(saveAnswers) && parser.value(saveAnswers).isEmpty()) {
        return QCoreApplication::translate("ProgramOptions", "--save-answers needs a file name");
    }
    if (parser.isSet(answers) && parser.isSet(saveAnswers)) {
        return QCoreApplication::translate(
            "ProgramOptions",
            "--save-answers keeps the choices made in the pages; with "
            "--answers there are none");
    }
    return {};
}

// An option whose value is a file.
QCommandLineOption fileOption(const QString& name, const QString& description) {
    return {name, description, QCoreApplication::translate("ProgramOptions", "file")};
}

// Each --set as its key and value, split at the first '='; none when one has no key.
std::optional<QList<KeyValue>> givenValues(const QStringList& settings) {
    QList<KeyValue> given;
    for (const QString& setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        if (equals <= 0) {
            return std::nullopt;
        }
        given.append({setting.left(equals), setting.mid(equals + 1)});
    }
    return given;
}

ProgramOptions answer(ProgramOptions::Action action, const QString& output, int exitCode) {
    ProgramOptions options;
    options.action = action;
    options.output = output;
    options.exitCode = exitCode;
    return options;
}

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
        "Diagnostics: QT_LOGGING_RULES=\"qnsync.*=true\"."));
    // Declared here rather than through the parser's built-in options, which also offer help on
    // toolkit options that this program refuses.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("ProgramOptions", "Displays this help and ends."));
    const QCommandLineOption versionOption(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("ProgramOptions", "Displays the version and ends."));
    const QCommandLineOption answers =
        fileOption(QStringLiteral("answers"),
                   QCoreApplication::translate(
                       "ProgramOptions",
                       "Sets the site up without a window: runs the pages' steps with the "
                       "choices in <file>, an INI file with one section a page, as --save-answers "
                       "writes it."));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        QCoreApplication::translate(
            "ProgramOptions",
            "With --answers: prints what would be written (the preferences text as a "
            "unified diff, each partner site's LastSync before and after, the engine "
            "command line, the shortcut file and where it would go) and writes "
            "nothing."));
    const QCommandLineOption saveAnswers =
        fileOption(QStringLiteral("save-answers"),
                   QCoreApplication::translate(
                       "ProgramOptions",
                       "Writes the choices made in the pages to <file> at Finish, as answers for "
                       "the next site (nothing secret is in them)."));
    const QCommandLineOption set(
        QStringLiteral("set"),
        QCoreApplication::translate(
            "ProgramOptions",
            "With --answers: gives <key> of the answers file this value for this run, "
            "in whichever section it belongs to, over the file's own line or where the "
            "file has none; repeatable, e.g. --set DatabasePath=/srv/sites/remote7.qnd "
            "--set User.5=SYNC5."),
        QCoreApplication::translate("ProgramOptions", "key=value"));
    const QCommandLineOption log =
        fileOption(QStringLiteral("log"),
                   QCoreApplication::translate(
                       "ProgramOptions",
                       "With --answers: appends a line for each step to <file>, with its time, the "
                       "answers file and the site file."));
    const QCommandLineOption report =
        fileOption(QStringLiteral("report"),
                   QCoreApplication::translate(
                       "ProgramOptions",
                       "With --answers: writes the run to <file> as one JSON object: its status, "
                       "the answers and site files, and what was written (a dry run: what would "
                       "be) or the refusal."));
    parser.addOption(help);
    parser.addOption(versionOption);
    parser.addOption(answers);
    parser.addOption(dryRun);
    parser.addOption(saveAnswers);
    parser.addOption(set);
    parser.addOption(log);
    parser.addOption(report);

    const bool parsed = parser.parse(arguments);
    // The parser names the program only once an application object exists, which it does not
    // before the toolkit starts; the first line is written here.
    const QString parserHelp = parser.helpText();
    const QString usage =
        //: %1: the program's name, qnsyncsetup
        QCoreApplication::translate("ProgramOptions", "Usage: %1 [options]").arg(programName()) +
        parserHelp.mid(parserHelp.indexOf(u'\n'));

    if (!parsed) {
        return refused(parser.errorText(), usage);
    }
    if (!parser.positionalArguments().isEmpty()) {
        //: %1: the arguments that were given, separated by blanks
        return refused(QCoreApplication::translate("ProgramOptions", "takes no arguments: %1")
                           .arg(parser.positionalArguments().join(u' ')),
                       usage);
    }
    if (const QString misuse =
            misusedOptions(parser, answers, {dryRun, set, log, report}, saveAnswers);
        !misuse.isEmpty()) {
        return refused(misuse, usage);
    }
    const std::optional<QList<KeyValue>> given = givenValues(parser.values(set));
    if (!given) {
        return refused(QCoreApplication::translate(
                           "ProgramOptions", "--set takes key=value, e.g. --set SyncUser=SYNC5"),
                       usage);
    }
    if (parser.isSet(help)) {
        // The statuses after the options, where the manual page takes them as a section.
        return answer(ProgramOptions::Action::ShowHelp,
                      usage + u'\n' +
                          QCoreApplication::translate("ProgramOptions", "Exit status:") + u'\n' +
                          ExitStatus::table(),
                      ExitStatus::Written);
    }
    if (parser.isSet(versionOption)) {
        return answer(ProgramOptions::Action::ShowVersion, programName() + u' ' + version + u'\n',
                      ExitStatus::Written);
    }
    ProgramOptions options;
    if (parser.isSet(answers)) {
        options.action = ProgramOptions::Action::RunAnswers;
        options.answersFile = parser.value(answers);
        options.dryRun = parser.isSet(dryRun);
        options.given = *given;
        options.logFile = parser.value(log);
        options.reportFile = parser.value(report);
    }
    options.saveAnswersFile = parser.value(saveAnswers);
    return options;
}
