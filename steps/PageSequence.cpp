/*
 * Works out the page before or after a given one and refuses relative paths from an answers run.
 * Both directions ask showsEMailPage, so a page skipped going forward is skipped going back as
 * well.
 */
#include "steps/PageSequence.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include "core/UserError.h"
#include "core/WizardSettings.h"

namespace PageSequence {

bool showsEMailPage(qint16 syncVia) {
    return syncVia == Via::EMail;
}

int nextPage(int page, const WizardSettings& settings) {
    // Without the e-mail transport page 4 leads to 6; otherwise 4 leads to 5. Page 6, like a
    // number outside 1 to 6, gives 0.
    if (page == NetworkPage && !showsEMailPage(settings.SyncVia)) {
        return CompletionPage;
    }
    return page >= DatabasePage && page < PageCount ? page + 1 : 0;
}

int previousPage(int page, const WizardSettings& settings) {
    if (page == CompletionPage && !showsEMailPage(settings.SyncVia)) {
        return NetworkPage;
    }
    return page > DatabasePage && page <= PageCount ? page - 1 : 0;
}

void refuseRelativePath(const QString& path, const QString& field, Driver driver) {
    // A Windows path is a full one on any system: "C:\\..." or "\\\\server\\...".
    static const QRegularExpression windowsFull(QStringLiteral(R"(^([A-Za-z]:)?[\\/])"));
    // Off Windows, isAbsolutePath takes "C:\sync" for relative, so the pattern is tried as well.
    if (driver == Driver::AnswersRun && !path.isEmpty() && !QDir::isAbsolutePath(path) &&
        !windowsFull.match(path).hasMatch()) {
        throw Refusal(QCoreApplication::translate("PageSequence",
                                                  "\"%1\" is a relative path; give the full path.")
                          .arg(path),
                      field);
    }
}

}  // namespace PageSequence
