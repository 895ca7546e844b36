/*
 * Builds the input and surroundings for test runs on an answers file. AnswersSite makes a scratch
 * folder with an engine file and a sync folder and points the test desktop into it; its paths and
 * a fresh database then go into an AnswersText. That text starts complete, is edited in memory by
 * chained calls, and reaches the disk only through writeTo. Failures to read or write files are
 * thrown as std::runtime_error, so a case stops at its setup.
 */
#include "AnswersFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

#include "TestDesktop.h"

QString demoSiteSql(const QString& site) {
    QFile file(QStringLiteral(QNSYNC_SOURCE_DIR "/tools/demo/") + site + QStringLiteral(".sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the demo site's SQL");
    }
    return QString::fromUtf8(file.readAll());
}

// The three paths go in with one multi-argument arg call, so a path that itself holds "%2" is not
// filled in again.
AnswersText::AnswersText(const QString& engine, const QString& database, const QString& syncFolder)
    : text_(QStringLiteral("; the demo remote site by e-mail\n"
                           "[DatabaseSetup]\n"
                           "DbType = as found\n"
                           "OsChoice = Windows NT/W2K/XP\n"
                           "SyncVia = EMail\n"
                           "AppVersion = 5\n"
                           "ExePath = %1\n"
                           "DatabasePath = %2\n"
                           "SyncUser = SYNCEAST\n"
                           "\n"
                           "[IntervalSetup]\n"
                           "IntervalValue = 2\n"
                           "IntervalUnit = Hours\n"
                           "Days = Mon,Fri\n"
                           "Exit = yes\n"
                           "Wait = no\n"
                           "\n"
                           "[TimeSetup]\n"
                           "Hours = 8,17\n"
                           "Minutes = 15\n"
                           "\n"
                           "[NetworkSetup]\n"
                           "SyncPath = %3\n"
                           "\n"
                           "[EMailSetup]\n"
                           "ErrorsTo = ops@east.example\n"
                           "User.1 = SYNCHQ\n"
                           "Address.1 = sync@hq.example\n"
                           "\n"
                           "[Completion]\n"
                           "Reset = as found\n"
                           "ShortcutName = Vantrel\n")
                .arg(engine, database, syncFolder)) {}

AnswersText& AnswersText::set(const QString& key, const QString& value) {
    // The anchor and the " = " keep the match to the key itself: "Hours" finds "Hours = 8,17" but
    // not "IntervalUnit = Hours". Escaping matters for keys such as "User.1", whose dot would
    // match any character. A key that is not in the text changes nothing and raises no error.
    const QRegularExpression line(
        QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(" = .*$"),
        QRegularExpression::MultilineOption);
    text_.replace(line, key + QStringLiteral(" = ") + value);
    return *this;
}

AnswersText& AnswersText::remove(const QString& key) {
    // Unlike in set, the match takes the line break too, so no blank line stays behind.
    const QRegularExpression line(
        QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(" = .*\\n"),
        QRegularExpression::MultilineOption);
    text_.remove(line);
    return *this;
}

AnswersText& AnswersText::insert(const QString& lines, const QString& after) {
    const qsizetype at = after.isEmpty() ? -1 : text_.indexOf(after);
    if (at < 0) {
        text_ += lines + u'\n';
    } else {
        text_.insert(text_.indexOf(u'\n', at) + 1, lines + u'\n');
    }
    return *this;
}

AnswersText& AnswersText::inLatin1() {
    // Only the flag is set here; the encoding happens in writeTo, so later edits are covered as
    // well.
    latin1_ = true;
    return *this;
}

QString AnswersText::writeTo(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(latin1_ ? text_.toLatin1() : text_.toUtf8()) < 0) {
        throw std::runtime_error("cannot write the answers file");
    }
    return path;
}

AnswersSite::AnswersSite() {
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot make the test's folder");
    }
    desktop_ = useTestDesktop(dir_.path(), dir_.filePath(QStringLiteral("Desktop")));
    engine_ = dir_.filePath(QStringLiteral("QNSync.exe"));
    syncFolder_ = dir_.filePath(QStringLiteral("sync"));
    QFile engine(engine_);
    // Opening for writing is enough to create the engine file, which stays empty.
    if (!engine.open(QIODevice::WriteOnly) || !QDir().mkpath(syncFolder_)) {
        throw std::runtime_error("cannot make the test's engine and sync folder");
    }
}

FixtureDb AnswersSite::remoteSite() const {
    // FixtureDb deletes the file at its path first, so a second call replaces the database of the
    // first.
    return FixtureDb(dir_.filePath(QStringLiteral("remote.qnd")), demoSiteSql("remote"));
}

bool AnswersSite::clearDesktop() const {
    // The desktop folder itself goes too, not just its content.
    return QDir(desktop_).removeRecursively();
}
