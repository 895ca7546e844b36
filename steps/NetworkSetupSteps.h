#pragma once

#include <QString>

#include "core/UserError.h"
#include "steps/PageSequence.h"

struct WizardSettings;

// Page 4: the folder for synchronisation files, and the engine's command line assembled on
// every arrival.
namespace NetworkSetup {

// Arrival: CommandArgs afresh from the current settings, and SyncPath, while empty, from the
// folder the page shows. Returns the command line.
QString arrive(WizardSettings& settings, const QString& folderShown);

// A folder change: SyncPath follows the folder opened, whatever it held before. Throws Refusal
// ("SyncPath") for a folder that does not exist or cannot be read, when the answers run opened
// it.
void folderChanged(WizardSettings& settings, const QString& folder, PageSequence::Driver driver);

// The folder as SyncPath stores it: its short form for version 4.
QString storedForm(const WizardSettings& settings, const QString& folder);

// A drive or folder (`what`) that could not be read, the list staying at `folderShown`.
enum class Unreadable { Drive, Folder };
UserError cannotRead(Unreadable what, const QString& path, const QString& folderShown);

}  // namespace NetworkSetup
