/*
 * Keeps the folder for sync files and the command line in step with the settings, and words the
 * error for a drive or folder that cannot be read. Both arrive and folderChanged pass the folder
 * through storedForm, so SyncPath has the same form whichever of them set it.
 */
#include "steps/NetworkSetupSteps.h"

#include <QCoreApplication>
#include <QDir>

#include "core/CommandLine.h"
#include "core/ReadableFolder.h"
#include "core/WizardSettings.h"
#include "support/ShellHelpers.h"

namespace NetworkSetup {

QString arrive(WizardSettings& settings, const QString& folderShown) {
    settings.CommandArgs = CommandLine::CommandArgs(settings);
    if (settings.SyncPath.isEmpty()) {
        settings.SyncPath = storedForm(settings, folderShown);
    }
    return settings.CommandArgs;
}

void folderChanged(WizardSettings& settings, const QString& folder, PageSequence::Driver driver) {
    // Comes before the folder is looked up, since a relative path would be looked up from the
    // current directory and might be found there.
    PageSequence::refuseRelativePath(folder, QStringLiteral("SyncPath"), driver);
    // The page's folder list opens only such folders.
    if (driver == PageSequence::Driver::AnswersRun && !isReadableFolder(folder)) {
        //: %1: the path of the folder
        throw Refusal(QCoreApplication::translate("NetworkSetup",
                                                  "The folder %1 does not exist or cannot be read.")
                          .arg(QDir::toNativeSeparators(folder)),
                      QStringLiteral("SyncPath"));
    }
    settings.SyncPath = storedForm(settings, folder);
}

QString storedForm(const WizardSettings& settings, const QString& folder) {
    const QString path = QDir::toNativeSeparators(folder);
    // Separators are made native first, so both the short and the long form start from the same
    // spelling.
    return settings.AppVersion == 4 ? GetShortPath(path) : path;
}

UserError cannotRead(Unreadable what, const QString& path, const QString& folderShown) {
    QString text;
    if (what == Unreadable::Drive) {
        //: %1: the drive chosen; %2: the path of the folder shown before
        text = QCoreApplication::translate("NetworkSetup",
                                           "The drive %1 cannot be read. The folder stays %2.");
    } else {
        //: %1: the path of the folder chosen; %2: the path of the folder shown before
        text = QCoreApplication::translate("NetworkSetup",
                                           "The folder %1 cannot be read. The folder stays %2.");
    }
    // Both paths go into one arg call, which replaces %1 and %2 in a single pass; with chained
    // calls, a "%2" inside the first path would be replaced too.
    return UserError(
        text.arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folderShown)));
}

}  // namespace NetworkSetup
