#pragma once

class QCoreApplication;

// Installs, for the user's language (the default locale), the toolkit's own translation (so the
// open dialog and the message boxes' buttons follow) and the program's, from the folders
// translationFolders() gives for the program's folder. Without them the texts stay as written.
void loadTranslations(QCoreApplication& app);
