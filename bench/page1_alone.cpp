// Page 1 brought up by the flow as the wizard brings it up, with nothing else the wizard does at
// start (no window icon, translations, set-up note or log line) but the font configuration read
// beside the display connection and the pages' face chosen, as the wizard does: what page 1's own
// controls cost to build and paint, beside the bare dialog. The start-up benchmark launches it as
// a third program.
#include <QApplication>

#include "core/QNSyncWinzardMod.h"
#include "pages/WizardPages.h"
#include "wizard/FontConfigurationLoad.h"
#include "wizard/PageFont.h"
#include "wizard/Prompt.h"
#include "wizard/WizardFlow.h"

int main(int argc, char** argv) {
    FontConfigurationLoad fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    app.setQuitOnLastWindowClosed(false);
    QNSyncWinzardMod module;
    choosePageFont(wizardPageSpecs());
    DialogPrompt prompt;
    WizardFlow flow(module, prompt, wizardPages(), [] { QCoreApplication::exit(0); });
    flow.start();
    return app.exec();
}
