// Unattended runs meeting faults, each through the real program in its own process with no
// display: what a run meets before it writes anything, which it and its dry run refuse alike,
// leaving everything as it was; a kill at a chosen moment, and what it leaves for the next run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

#include "AnswersFixture.h"
#include "FixtureDb.h"
#include "Immutable.h"
#include "LockHolder.h"
#include "ProgramRun.h"
#include "steps/AnswersRun.h"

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

// A fault made for one case, and undone when the case ends; empty `skip` when it could be made.
struct Fault {
    std::shared_ptr<void> undo;
    QString skip;
};
using MakeFault = std::function<Fault(const QString& desktop, const FixtureDb& db)>;

class Undo {
public:
    explicit Undo(std::function<void()> undo) : undo_(std::move(undo)) {}
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;
    ~Undo() { undo_(); }

private:
    std::function<void()> undo_;
};

Fault undoing(std::function<void()> undo) {
    return {std::make_shared<Undo>(std::move(undo)), {}};
}

Fault immutable(const QString& path) {
    if (!setImmutable(path, true)) {
        return {{}, QStringLiteral("chattr +i needs root and a file system that knows the flag")};
    }
    return undoing([path] { setImmutable(path, false); });
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A disk with no room left: no file of the program may grow past a few bytes.
void fullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit full{16, 16};
    setrlimit(RLIMIT_FSIZE, &full);
}

}  // namespace

Q_DECLARE_METATYPE(MakeFault)

class AnswersFaultsTest : public QObject {
    Q_OBJECT

private:
    AnswersSite site_;

private slots:
    void init();
    void whatWouldStopTheRunIsRefusedBeforeAnyWrite_data();
    void whatWouldStopTheRunIsRefusedBeforeAnyWrite();
    void aDryRunWaitsForTheWriteLockAsTheRunWould();
    void aShortcutThatFailsAfterTheCommitIsToldWithWhatWasWritten();
    void aKilledRunsScratchLauncherIsRemovedByALaterRun();
    void aKilledSaveLeavesTheOlderAnswersWhole();
};

void AnswersFaultsTest::init() {
    QVERIFY(site_.clearDesktop());
}

void AnswersFaultsTest::whatWouldStopTheRunIsRefusedBeforeAnyWrite_data() {
    QTest::addColumn<MakeFault>("fault");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("reason");  // %1: the desktop folder, %2: the database

    QTest::newRow("site file held by another program")
        << MakeFault([](const QString&, const FixtureDb& db) {
               auto holder = std::make_shared<LockHolder>(db.path());
               return Fault{holder, holder->holding() ? QString() : "the holder did not start"};
           })
        << false
        << "page 6, [Completion]:\nNothing was written: the database could not be opened for "
           "writing:\ndatabase is locked\n\nFile: %2\n";
    QTest::newRow("immutable site file")
        << MakeFault([](const QString&, const FixtureDb& db) { return immutable(db.path()); })
        << false
        << "page 6, [Completion]:\nNothing was written: the database could not be opened for "
           "writing:\nattempt to write a readonly database\n\nFile: %2\n";
    QTest::newRow("desktop folder that is a file")
        << MakeFault([](const QString& desktop, const FixtureDb&) {
               write(desktop, "not a folder");
               return undoing([desktop] { QFile::remove(desktop); });
           })
        << false << "The desktop folder \"%1\" is no folder.";
    QTest::newRow("immutable desktop folder")
        << MakeFault([](const QString& desktop, const FixtureDb&) {
               QDir().mkpath(desktop);
               return immutable(desktop);
           })
        << false << "Cannot write the shortcut \"%1/Vantrel.desktop\": ";
    QTest::newRow("immutable old shortcut")
        << MakeFault([](const QString& desktop, const FixtureDb&) {
               QDir().mkpath(desktop);
               write(desktop + "/Vantrel.desktop", "[Desktop Entry]\n");
               return immutable(desktop + "/Vantrel.desktop");
           })
        << false << "Cannot replace the shortcut \"%1/Vantrel.desktop\": ";
    QTest::newRow("desktop on a full disk")
        << MakeFault([](const QString& desktop, const FixtureDb&) {
               QDir().mkpath(desktop);
               return Fault{};
           })
        << true << "Cannot write the shortcut \"%1/Vantrel.desktop\": ";
    QTest::newRow("missing desktop on a full disk")
        << MakeFault([](const QString&, const FixtureDb&) { return Fault{}; }) << true
        << "Cannot write the shortcut \"%1/Vantrel.desktop\": ";
}

// Each fault stops the run before it writes anything, and its dry run foretells that: both end
// 1 with the reason on standard error, and the site file and the desktop stay as they were.
void AnswersFaultsTest::whatWouldStopTheRunIsRefusedBeforeAnyWrite() {
    QFETCH(MakeFault, fault);
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    const FixtureDb db = site_.remoteSite();
    const QString answers = site_.answersFor(db).writeTo(site_.answersPath());
    const QByteArray before = fileBytes(db.path());
    const Fault made = fault(site_.desktop(), db);
    if (!made.skip.isEmpty()) {
        QSKIP(qPrintable(made.skip));
    }
    const QStringList desktopBefore =
        QDir(site_.desktop()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QByteArray oldShortcut = fileBytes(site_.desktop() + "/Vantrel.desktop");

    for (const QStringList& dryRun : {QStringList{"--dry-run"}, QStringList{}}) {
        const ProgramRun run = runWithoutDisplay(QStringList{"--answers", answers} + dryRun, {},
                                                 diskFull ? fullDisk : std::function<void()>());
        QVERIFY(run.finished);
        QVERIFY2(run.exitCode == 1, qPrintable(dryRun.join(u' ') + run.out + run.err));
        const QString expected = QString(reason)
                                     .replace(QStringLiteral("%1"), site_.desktop())
                                     .replace(QStringLiteral("%2"), db.path());
        QVERIFY2(run.err.contains(expected), qPrintable(run.err));
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        QCOMPARE(fileBytes(db.path()), before);
        QCOMPARE(
            QDir(site_.desktop()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            desktopBefore);
        QCOMPARE(fileBytes(site_.desktop() + "/Vantrel.desktop"), oldShortcut);
    }
}

// Another program that lets go of the site file while the dry run waits for it: the dry run goes
// on, as the run would.
void AnswersFaultsTest::aDryRunWaitsForTheWriteLockAsTheRunWould() {
    const FixtureDb db = site_.remoteSite();
    const QString answers = site_.answersFor(db).writeTo(site_.answersPath());
    LockHolder holder(db.path());
    QVERIFY(holder.holding());
    holder.tellToLetGo();

    const ProgramRun run = runWithoutDisplay({"--answers", answers, "--dry-run"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.startsWith("Dry run: nothing was written"));
    QVERIFY(holder.letGo());
}

// The shortcut is moved into place after the commit; should that fail all the same (here its
// folder turned immutable while the run waited for the site file), the refusal says what stays
// written.
void AnswersFaultsTest::aShortcutThatFailsAfterTheCommitIsToldWithWhatWasWritten() {
    const FixtureDb db = site_.remoteSite();
    const QList<QVariantList> usersBefore = db.rows(Users);
    const QList<QVariantList> sitesBefore = db.rows(Sites);
    const Answers::File answers = Answers::read(
        site_.answersFor(db).set("Reset", "01/02/2003 9:15am").writeTo(site_.answersPath()));
    QNSyncWinzardMod module;
    Fault fault;
    module.beforeDatabaseStep = [&] {
        if (!hiddenIn(site_.desktop()).isEmpty() && !fault.undo) {
            fault = immutable(site_.desktop());
        }
    };
    try {
        Answers::run(module, answers);
        QFAIL(qPrintable(fault.skip.isEmpty() ? "not refused" : fault.skip));
    } catch (const Answers::StepFailed& failure) {
        if (!fault.skip.isEmpty()) {
            QSKIP(qPrintable(fault.skip));
        }
        QCOMPARE(failure.page(), 6);
        QCOMPARE(failure.key(), QStringLiteral("ShortcutName"));
        QVERIFY2(failure.text().startsWith(
                     "The preferences of user \"SYNCEAST\" were written and the last extract "
                     "date and time of the partner sites were reset, but the desktop shortcut was "
                     "not put in place: Cannot write the shortcut \"" +
                     site_.desktop() + "/Vantrel.desktop\": "),
                 qPrintable(failure.text()));
    }
    module.releaseHandles();
    QVERIFY(db.rows(Users) != usersBefore);
    QVERIFY(db.rows(Sites) != sitesBefore);
    QVERIFY(!QFile::exists(site_.desktop() + "/Vantrel.desktop"));
}

// A kill once the launcher is written under its scratch name, before its move into place, leaves
// that scratch file; the next run removes it, but neither a younger one, which may be another
// run's at work, nor a file of another naming.
void AnswersFaultsTest::aKilledRunsScratchLauncherIsRemovedByALaterRun() {
    const FixtureDb db = site_.remoteSite();
    const QList<QVariantList> usersBefore = db.rows(Users);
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
    QCOMPARE(db.rows(Users), usersBefore);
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
