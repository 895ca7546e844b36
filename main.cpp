// qnsyncsetup: prepares one site of the sales package for synchronisation with Vantrel, through
// its six pages or, from an answers file, without a window.
#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "core/Logging.h"
#include "core/ProgramOptions.h"
#include "core/QNSyncWinzardMod.h"
#include "pages/WizardPages.h"
#include "steps/AnswersCommand.h"
#include "steps/AnswersRun.h"
#include "support/NoteLocation.h"
#include "support/Translations.h"
#include "wizard/FontConfigurationLoad.h"
#include "wizard/PageFont.h"
#include "wizard/ProgramIcon.h"
#include "wizard/Prompt.h"
#include "wizard/WizardFlow.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace {

const QString Version = QStringLiteral(QNSYNC_VERSION);

// Without a display the toolkit would abort with a terse message of its own.
bool displayAvailable() {
#if defined(Q_OS_LINUX)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

#ifdef Q_OS_WIN
// argv is in the ANSI code page, which holds few of the letters a path can have ("Łódź" comes as
// "Lódz"): the wide command line holds them all, split by the same rules as argv.
QStringList arguments(int, char**) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int i = 0; words != nullptr && i < count; ++i) {
        arguments << QString::fromWCharArray(words[i]);
    }
    LocalFree(words);
    return arguments;
}

// Qt's own handler writes a console's log lines in the ANSI code page, which loses what a path can
// hold beyond it; the console companion shows the program's output as UTF-8, and so do files.
void logInUtf8(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray line = qFormatLogMessage(type, context, message).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

// Where no console is (a windowed start), Qt's handler sends the lines to a debugger instead.
void logToConsoleInUtf8() {
    if (GetConsoleWindow() != nullptr ||
        qEnvironmentVariableIntValue("QT_ASSUME_STDERR_HAS_CONSOLE")) {
        qInstallMessageHandler(logInUtf8);
    }
}
#else
QStringList arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}
#endif

// The answers run needs no display: a core application, and no platform plugin is loaded.
int runAnswers(const ProgramOptions& options) {
    qCInfo(lcFlow) << "qnsyncsetup" << Version << "running the answers in" << options.answersFile;
    QNSyncWinzardMod module;
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Answers::runFile(module, options, out, err);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    logToConsoleInUtf8();
#endif
    // Answered before the toolkit starts, so that they work without a display and no argument
    // reaches the toolkit's own option handling.
    ProgramOptions options = parseProgramOptions(arguments(argc, argv), Version);
    if (options.action != ProgramOptions::Action::RunWizard) {
        // A core application, which needs no display, for the translations.
        QCoreApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("qnsyncsetup"));
        app.setApplicationVersion(Version);
        loadTranslations(app);
        if (options.action == ProgramOptions::Action::RunAnswers) {
            return runAnswers(options);
        }
        // Told again, now in the user's language.
        options = parseProgramOptions(arguments(argc, argv), Version);
        QTextStream(options.action == ProgramOptions::Action::Refuse ? stderr : stdout)
            << options.output;
        return options.exitCode;
    }
    if (!displayAvailable()) {
        QTextStream(stderr) << QCoreApplication::translate(
            "main",
            "qnsyncsetup: no display is available; the setup wizard needs a graphical desktop "
            "(set DISPLAY, or start it from a desktop session).\n");
        return ExitStatus::NotWritten;
    }
    FontConfigurationLoad fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    app.setApplicationName(QStringLiteral("qnsyncsetup"));
    app.setApplicationVersion(Version);
    QGuiApplication::setDesktopFileName(QStringLiteral(QNSYNC_APP_ID));
    app.setQuitOnLastWindowClosed(false);  // pages are hidden between moves; end() quits
    loadTranslations(app);
    choosePageFont(wizardPageSpecs());  // in the user's language, so its captions fit too
    qCInfo(lcFlow) << "qnsyncsetup" << Version << "starting from" << app.applicationDirPath();
    // Tells support at once whether this copy finds its set-up note, long before page 6 reads it.
    findNoteFile(app.applicationDirPath());

    QNSyncWinzardMod module;
    DialogPrompt prompt;
    // Page 6 keeps the choices in an answers file at Finish when asked to.
    WizardFlow flow(
        module, prompt, wizardPages(), [] { QCoreApplication::quit(); },
        options.saveAnswersFile.isEmpty() ? Completion::SaveChoices()
                                          : Answers::saveTo(options.saveAnswersFile));
    flow.start();
    // Page 1 is painted by now: read and sent to the window manager before, the icon held that
    // first paint back (0.4 ms).
    QTimer::singleShot(0, &app, [] { QApplication::setWindowIcon(programIcon()); });
    app.exec();
    return flow.finished() ? ExitStatus::Written : ExitStatus::EndedByExit;
}
