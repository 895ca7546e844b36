// qnsyncsetup: prepares one site of the sales package for synchronisation with Vantrel.
// It takes no arguments of its own.
#include <QApplication>
#include <QTextStream>

#include "core/QNSyncWinzardMod.h"
#include "pages/WizardPages.h"
#include "wizard/Prompt.h"
#include "wizard/WizardFlow.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        QTextStream(stderr) << "qnsyncsetup: no display is available; the setup wizard needs a "
                               "graphical desktop (set DISPLAY, or start it from a desktop "
                               "session).\n";
        return 1;
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qnsyncsetup"));
    app.setQuitOnLastWindowClosed(false);  // pages are hidden between moves; End() quits

    QNSyncWinzardMod module;
    DialogPrompt prompt;
    WizardFlow flow(module, prompt, WizardPages(), [] { QCoreApplication::exit(0); });
    flow.Start();
    return app.exec();
}
