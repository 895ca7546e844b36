#include "support/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/Logging.h"
#include "support/NoteLocation.h"

void loadTranslations(QCoreApplication& app) {
    const QLocale language;
    auto* toolkit = new QTranslator(&app);
    if (toolkit->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit);
    }
    auto* own = new QTranslator(&app);
    for (const QString& folder : translationFolders(QCoreApplication::applicationDirPath())) {
        if (own->load(language, QStringLiteral("qnsyncsetup"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(own);
            qCInfo(lcFlow) << "translation" << own->filePath() << "loaded";
            return;
        }
    }
}
