// Unattended runs meeting faults, each through the real program in its own process with no
// display: a kill at a chosen moment, and what it leaves for the next run.
#include <sys/wait.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "AnswersFixture.h"
#include "FixtureDb.h"
#include "LockHolder.h"
#include "ProgramRun.h"
#include "steps/AnswersFile.h"

namespace {

const QString Users =
    QStringLiteral("SELECT Preferences, Time_Stamp FROM qn_users ORDER BY UserID");
const QString Sites = QStringLiteral("SELECT LastSync, Time_Stamp FROM qn_site ORDER BY SiteID");

QProcessEnvironment killedAt(const QString& point) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QNSYNC_KILL_AT"), point);
    return environment;
}

// The hidden files of `folder`, by name.
QStringList hiddenIn(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

// Makes `path` look written `age` seconds ago; a missing file is made.
void age(const QString& path, qint64 age) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                             QFileDevice::FileModificationTime));
}

}  // namespace

class AnswersFaultsTest : public QObject {
    Q_OBJECT

private:
    AnswersSite site_;

private slots:
    void init();
    void aKilledRunsScratchLauncherIsRemovedByALaterRun();
    void aKilledSaveLeavesTheOlderAnswersWhole();
};

void AnswersFaultsTest::init() {
    QVERIFY(site_.clearDesktop());
}

// A kill once the launcher is written under its scratch name, before its move into place, leaves
// that scratch file; the next run removes it, but neither a younger one, which may be another
// run's at work, nor a file of another naming.
void AnswersFaultsTest::aKilledRunsScratchLauncherIsRemovedByALaterRun() {
    const FixtureDb db = site_.remoteSite();
    const QList<QVariantList> sitesBefore = db.rows(Sites);
    const QString answers = site_.answersFor(db).writeTo(site_.answersPath());

    const ProgramRun killed =
        runWithoutDisplay({"--answers", answers}, killedAt(QStringLiteral("scratch-written")));
    QVERIFY(killed.finished);
    QCOMPARE(killed.exitStatus, QProcess::CrashExit);
    const QStringList left = hiddenIn(site_.desktop());
    QCOMPARE(left.size(), 1);
    QVERIFY2(left[0].startsWith(".qnsync-"), qPrintable(left[0]));
    QVERIFY(!QFile::exists(QDir(site_.desktop()).filePath("Vantrel.desktop")));
    QCOMPARE(db.rows(Sites), sitesBefore);

    age(QDir(site_.desktop()).filePath(left[0]), 120);
    age(QDir(site_.desktop()).filePath(".qnsync-young1"), 10);
    age(QDir(site_.desktop()).filePath(".qnsync-notes.txt"), 3600);

    const ProgramRun run = runWithoutDisplay({"--answers", answers});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(hiddenIn(site_.desktop()), (QStringList{".qnsync-notes.txt", ".qnsync-young1"}));
    QVERIFY(QFile::exists(QDir(site_.desktop()).filePath("Vantrel.desktop")));
}

// The answers are written under a scratch name and moved into place: a save killed between the
// two leaves the older file whole, and the next save removes what the killed one left.
void AnswersFaultsTest::aKilledSaveLeavesTheOlderAnswersWhole() {
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("saved.ini"));
    const QByteArray older = "; the answers of an earlier walk\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    Answers::File answers;
    answers.shortcutName = QStringLiteral("Vantrel");

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        qputenv("QNSYNC_KILL_AT", "scratch-written");
        Answers::write(path, answers);
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(fileBytes(path), older);
    const QStringList left = hiddenIn(folder.path());
    QCOMPARE(left.size(), 1);

    age(QDir(folder.path()).filePath(left[0]), 120);
    Answers::write(path, answers);
    QCOMPARE(fileBytes(path), Answers::text(answers));
    QVERIFY(hiddenIn(folder.path()).isEmpty());
}

int main(int argc, char** argv) {
    if (const std::optional<int> holderStatus = LockHolder::runIfAsked(argc, argv)) {
        return *holderStatus;
    }
    QCoreApplication app(argc, argv);
    AnswersFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_answers_faults.moc"
