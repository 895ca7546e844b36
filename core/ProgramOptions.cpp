#include "core/ProgramOptions.h"

#include <QCommandLineParser>

namespace {

constexpr int UsageExitCode = 2;

QString ProgramName() {
    return QStringLiteral("qnsyncsetup");
}

}  // namespace

ProgramOptions ParseProgramOptions(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prepares one site of the Quintra sales package for synchronisation with "
                       "Vantrel: six pages that read the site database, collect the schedule and "
                       "the transport, and make a desktop shortcut for QNSync.exe.\n"
                       "Diagnostics: QT_LOGGING_RULES=\"qnsync.*=true\"."));
    // Declared here rather than through the parser's built-in options, which also offer help on
    // toolkit options that this program refuses.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and ends."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Displays the version and ends."));
    parser.addOption(help);
    parser.addOption(versionOption);

    const bool parsed = parser.parse(arguments);
    // The parser names the program only once an application object exists, which it does not
    // before the toolkit starts; the first line is written here.
    const QString parserHelp = parser.helpText();
    const QString usage = QStringLiteral("Usage: ") + ProgramName() + QStringLiteral(" [options]") +
                          parserHelp.mid(parserHelp.indexOf(u'\n'));

    if (!parsed) {
        return {ProgramOptions::Action::Refuse,
                ProgramName() + QStringLiteral(": ") + parser.errorText() + u'\n' + usage,
                UsageExitCode};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return {ProgramOptions::Action::Refuse,
                ProgramName() + QStringLiteral(": takes no arguments: ") +
                    parser.positionalArguments().join(u' ') + u'\n' + usage,
                UsageExitCode};
    }
    if (parser.isSet(help)) {
        return {ProgramOptions::Action::ShowHelp, usage, 0};
    }
    if (parser.isSet(versionOption)) {
        return {ProgramOptions::Action::ShowVersion, ProgramName() + u' ' + version + u'\n', 0};
    }
    return {};
}
