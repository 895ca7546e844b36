#pragma once

class QCoreApplication;

// Installs, for the user's language (the default locale), the program's translation from the
// folders translationFolders() gives for the program's folder and, only where that is found, the
// toolkit's own (so the open dialog and the message boxes' buttons follow), from the toolkit's
// folder or those same folders. Without the program's translation every text stays as written.
void loadTranslations(QCoreApplication& app);
