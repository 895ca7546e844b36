#include "support/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/Logging.h"
#include "support/NoteLocation.h"

namespace {

// Installs the first translation `name` for `language` found in `folders`; false when none is.
bool install(QCoreApplication& app, const QLocale& language, const QString& name,
             const QStringList& folders) {
    auto* translator = new QTranslator(&app);
    for (const QString& folder : folders) {
        if (translator->load(language, name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            qCInfo(lcFlow) << "translation" << translator->filePath() << "loaded";
            return true;
        }
    }
    delete translator;
    return false;
}

}  // namespace

void loadTranslations(QCoreApplication& app) {
    const QLocale language;
    const QStringList folders = translationFolders(QCoreApplication::applicationDirPath());
    // The toolkit's texts follow the program's: where the program has no translation for the
    // language, the open dialog, the message boxes' buttons and the usage's headings stay in
    // English with it, so no window or message mixes two languages.
    if (!install(app, language, QStringLiteral("qnsyncsetup"), folders)) {
        return;
    }
    // The toolkit's own folder, or, for a copy that brings them along (the Windows zip), the
    // program's.
    install(app, language, QStringLiteral("qtbase"),
            QStringList{QLibraryInfo::path(QLibraryInfo::TranslationsPath)} + folders);
}
