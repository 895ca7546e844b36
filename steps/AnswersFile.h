#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/UserError.h"
#include "steps/EMailSetupSteps.h"

// The answers file: the choices of the six pages in an INI text, one section a page, so that a
// site can be set up without a window, and one set up by hand can be repeated on the next.
// Nothing secret is in it.
namespace Answers {

// Section names, one a page, in page order.
inline const QString DatabaseSection = QStringLiteral("DatabaseSetup");
inline const QString IntervalSection = QStringLiteral("IntervalSetup");
inline const QString TimeSection = QStringLiteral("TimeSetup");
inline const QString NetworkSection = QStringLiteral("NetworkSetup");
inline const QString EMailSection = QStringLiteral("EMailSetup");
inline const QString CompletionSection = QStringLiteral("Completion");

// The last-synchronisation reset page 6 is finished with.
struct Reset {
    enum class Kind {
        AsFound,  // whatever page 6 shows the site at hand
        None,
        Moment,  // `date` and `time`, as page 6 reads them
    };
    Kind kind = Kind::AsFound;
    QString date;
    QString time;
};

using Assignment = EMailSetup::Assignment;

// Every choice, as the pages take it; entries left empty reach the steps empty, which refuse
// them as the pages do.
struct File {
    std::optional<qint16> dbType;  // none: the type the database gives ("as found")
    qint16 osChoice = 1;
    qint16 syncVia = 0;
    qint16 appVersion = 5;
    QString exePath;
    QString databasePath;
    QString syncUser;

    QString intervalValue;
    QString intervalUnit;
    QList<int> days;  // 0 (Sun) to 6 (Sat), ascending
    bool exit = false;
    bool wait = false;

    QList<int> hours;      // 0 to 23, ascending
    int minuteOption = 0;  // 0 to 3: :00, :15, :30, :45

    QString syncPath;

    QString errorsTo;
    QList<Assignment> assignments;  // in the file's order

    Reset reset;
    QString shortcutName;
};

// A file that cannot be taken: which file, where in it and why.
class FileError : public UserError {
public:
    FileError(const QString& path, const QString& where, const QString& reason);
};

// Reads and checks the whole file: an unreadable file, a line that is neither a section, a
// "key = value" nor a comment, an unknown or repeated section or key, a value that does not read,
// a missing key. Throws FileError for the first one found; opens no database.
File read(const QString& path);

// The file's text: comments, then the sections in page order. The e-mail page's section only
// for the e-mail transport.
QByteArray text(const File& file);
// Writes the whole text, or nothing: an older file stays until the new one is complete. Throws
// UserError.
void write(const QString& path, const File& file);

}  // namespace Answers
