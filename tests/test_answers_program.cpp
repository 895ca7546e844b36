// The answers run of the real program, each case in a process of its own and without a display,
// as a script setting up many sites runs it: one template given its site's values with --set,
// one line for each refusal, an exit status for each outcome, the log and the JSON report read
// back field by field; and the README's loop over a folder of sites.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "AnswersFixture.h"
#include "FixtureDb.h"
#include "LockHolder.h"
#include "ProgramRun.h"
#include "TestDesktop.h"
#include "core/SyncTimestamp.h"

namespace {

using Edit = std::function<void(AnswersText&)>;

// Standard error without the log's own lines (failures are logged by default).
QStringList toldLines(const QString& err) {
    // Splits on line ends and drops the lines that begin with "qnsync.", so what stays is what the
    // program tells the user. The dot matters: a line such as "qnsyncsetup: The ..." does not
    // match the prefix and is kept. The tests compare the whole list or its size, so one extra
    // line fails them.
    QStringList told;
    for (const QString& line : err.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(QStringLiteral("qnsync."))) {
            told << line;
        }
    }
    return told;
}

// Gives an empty object when the report is missing or is no JSON object. A test should therefore
// compare "status" before it checks that a member is absent: on an empty object the absence would
// hold, while the status would not.
QJsonObject readReport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// No shortcut, and no scratch file of one, in `desktop`, if it is there at all.
bool noShortcutIn(const QString& desktop) {
    // A folder that does not exist lists as empty too. QDir::Hidden is needed to see a file whose
    // name begins with a dot; folders are not counted.
    return QDir(desktop).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
}

// Gives an empty list while the log cannot be opened, so it can be polled before the program has
// made the file.
QStringList logLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

// QTest can keep a column in a data table only if its type is known to the meta-type system. The
// macro specialises a Qt template, so it has to stand outside the namespaces.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(LockHolder::Lock)

class AnswersProgramTest : public QObject {
    Q_OBJECT

private:
    // Must stay declared before place_, which is built from its path: members are set up in the
    // order of their declaration.
    QTemporaryDir dir_;
    const AnswersPlace place_{dir_.path()};

    QString path(const QString& name) const { return dir_.filePath(name); }

    // The same path on each call, so a test calls it once and takes db.path() from the result.
    FixtureDb remoteSite() const { return FixtureDb(path("remote.qnd"), demoSiteSql("remote")); }

    // The demo remote site's answers as a template: the site file and the sync user left to
    // --set.
    AnswersText templateText() const {
        // With these two keys gone, a run is complete only if --set supplies them, as siteValues()
        // does. Reset is written month first and with a one-digit hour: "01/02/2003 9:15am" has to
        // come back as 2003-01-02T09:15:00.
        AnswersText text(place_.engine, {}, place_.syncFolder);
        text.remove("DatabasePath").remove("SyncUser").set("Reset", "01/02/2003 9:15am");
        return text;
    }

    // Option and value are separate arguments and no shell reads them, so a path with spaces needs
    // no quoting here.
    QStringList siteValues(const FixtureDb& db) const {
        return {"--set", "DatabasePath=" + db.path(), "--set", "SyncUser=SYNCEAST"};
    }

    // Writes the template afresh to site.ini before it starts the program. That path is also the
    // one the refusals, the log and the report's "answersFile" are expected to name.
    ProgramRun runTemplate(const AnswersText& text, const QStringList& options) const {
        return runWithoutDisplay(QStringList{"--answers", text.writeTo(path("site.ini"))} +
                                 options);
    }

private slots:
    void init();
    void theReportSaysWhatWasWritten_data();
    void theReportSaysWhatWasWritten();
    void eachRefusalIsOneLineNamingItsPlace_data();
    void eachRefusalIsOneLineNamingItsPlace();
    void aSiteFileHeldBeyondTheWaitIsLeftAlone_data();
    void aSiteFileHeldBeyondTheWaitIsLeftAlone();
    void aSiteWrittenInPartSaysSo();
    void aDryRunThatCouldNotFinishIsRefused();
    void theLogHasALineForEachStepAndNoValue();
    void aReportOrLogThatCannotBeWrittenStopsTheRun();
    void theReadmeLoopSetsUpAFolderOfSites();
};

// QTest calls this before each test function and before each row of its data. A report or log left
// by the row before could otherwise be read as this run's own, and a shortcut left behind would
// spoil the checks that none was made.
void AnswersProgramTest::init() {
    // Succeeds as well when the folder is not there, so the first test needs no desktop made for
    // it.
    QVERIFY(QDir(place_.desktop).removeRecursively());
    for (const char* name : {"site.ini", "run.json", "run.log"}) {
        QFile::remove(path(name));
    }
}

void AnswersProgramTest::theReportSaysWhatWasWritten_data() {
    QTest::addColumn<bool>("dryRun");
    QTest::newRow("run") << false;
    QTest::newRow("dry run") << true;
}

// A dry run reports what the run writes, in the same shape.
void AnswersProgramTest::theReportSaysWhatWasWritten() {
    QFETCH(bool, dryRun);
    const FixtureDb db = remoteSite();
    // Taken before the program starts, so that the comparison at the end sees a change anywhere in
    // the file and not just in the rows a query would name.
    const QByteArray before = fileBytes(db.path());
    QStringList options = siteValues(db) + QStringList{"--report", path("run.json")};
    if (dryRun) {
        options << "--dry-run";
    }

    const ProgramRun run = runTemplate(templateText(), options);

    // The program's own output is the failure text; without it a wrong status would give no hint
    // of the refusal behind it.
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.out + run.err));
    QVERIFY2(toldLines(run.err).isEmpty(), qPrintable(run.err));
    const QJsonObject report = readReport(path("run.json"));
    QCOMPARE(report.value("status"), QJsonValue(0));
    QCOMPARE(report.value("answersFile"), QJsonValue(path("site.ini")));
    QCOMPARE(report.value("siteFile"), QJsonValue(db.path()));
    QCOMPARE(report.value("dryRun"), QJsonValue(dryRun));
    // A run that reached its end leaves the member out altogether, rather than setting it to null.
    QVERIFY(!report.contains("refusal"));
    const QJsonObject written = report.value("written").toObject();
    const QJsonObject preferences = written.value("preferences").toObject();
    QCOMPARE(preferences.value("user"), QJsonValue("SYNCEAST"));
    // The report names the preference keys and not their values. Arrays compare element by
    // element, so the order of the keys counts too.
    QCOMPARE(preferences.value("keys").toArray(),
             QJsonArray({"UseEMail", "SyncPath", "TransmitByEMail", "ReceiveByEMail",
                         "EMailErrorsTo", "HQEMail"}));
    const QJsonArray partners = written.value("partners").toArray();
    QCOMPARE(partners.size(), 1);
    const QJsonObject headOffice = partners[0].toObject();
    QCOMPARE(headOffice.value("siteId"), QJsonValue(1));
    // The moment found in the site file, before the reset replaces it. The one after it is the
    // template's Reset, read month first: 01/02/2003 is 2 January, not 1 February.
    QCOMPARE(headOffice.value("lastSyncBefore"), QJsonValue("2001-03-04T10:31:00"));
    QCOMPARE(headOffice.value("lastSyncAfter"), QJsonValue("2003-01-02T09:15:00"));
    const QString shortcut = QDir(place_.desktop).filePath("Vantrel.desktop");
    // The dry run names the path as well, although it leaves no file there; the check on the file
    // itself follows below.
    QCOMPARE(written.value("shortcut"), QJsonValue(shortcut));

    // One comparison serves both rows: the bytes must be unchanged when dryRun is true and changed
    // when it is false. The shortcut's check below is its mirror image.
    QCOMPARE(fileBytes(db.path()) == before, dryRun);
    QCOMPARE(QFile::exists(shortcut), !dryRun);
    if (!dryRun) {
        // Reads the stored LastSync back through the program's own conversion. That writes the
        // hour with two digits, so the template's 9:15am is compared as 09:15am.
        const SyncMoment reset =
            FromSyncTimestamp(db.rows("SELECT LastSync FROM qn_site WHERE SiteID = 1")[0][0]);
        QCOMPARE(reset.dateText + u' ' + reset.timeText, QStringLiteral("01/02/2003 09:15am"));
    }
}

// The expected line names a place in one of two forms: "--set Key" when the value came from the
// command line, "[Section] Key" when it came from the file. The report gives page, section and key
// in the same terms for both.
void AnswersProgramTest::eachRefusalIsOneLineNamingItsPlace_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("given");  // beside the site's own values
    QTest::addColumn<QString>("told");       // %1 the answers file, %2 the site file
    QTest::addColumn<int>("page");           // 0: none
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    // For the rows whose fault lies in the given options alone: the template stays as it is.
    const Edit asIs = [](AnswersText&) {};
    // The line names neither page nor section, yet the report has both, since the key AppVersion
    // is enough to tell where it belongs.
    QTest::newRow("a given value that does not read")
        << asIs << QStringList{"--set", "AppVersion=6"}
        << "%1, --set AppVersion: \"6\" is none of \"4\", \"5\"." << 1 << "DatabaseSetup"
        << "AppVersion";
    // Seconds belongs to no section, so page and section are null in the report and the key alone
    // says what was meant.
    QTest::newRow("a given key of no section")
        << asIs << QStringList{"--set", "Seconds=5"} << "%1, --set Seconds: no such key." << 0
        << QString() << "Seconds";
    // The second option has spaces around its key and its value. It still counts as Exit, so the
    // two clash even though their texts differ.
    QTest::newRow("a key given twice")
        << asIs << QStringList{"--set", "Exit=no", "--set", " Exit = yes"}
        << "%1, --set Exit: given twice." << 2 << "IntervalSetup"
        << "Exit";
    // The program receives ShortcutName="Van, with an opening quote and no closing one. This is
    // refused while the answers are read, before a site file is known, so the line has no %2.
    QTest::newRow("a given quoted value without its end")
        << asIs << QStringList{"--set", "ShortcutName=\"Van"}
        << "%1, --set ShortcutName: a quoted value must end with its closing quote, and a "
           "backslash in it be one of \\\\, \\\", \\n, \\r or \\t."
        << 6 << "Completion"
        << "ShortcutName";
    // No --set took part here, so the missing key is named by its section in the file.
    QTest::newRow("a key the template leaves out, not given")
        << Edit([](AnswersText& a) { a.remove("Hours"); }) << QStringList{}
        << "%1, [TimeSetup] Hours: missing." << 3 << "TimeSetup"
        << "Hours";
    // The demo remote site has site 1 as its one partner, so both given keys for site 2 are out of
    // place. One line is expected, and it names User.2. The database has been read by then, so the
    // site file is named as well.
    QTest::newRow("a given site that is no partner")
        << asIs << QStringList{"--set", "User.2=SYNCEAST", "--set", "Address.2=e@x"}
        << "%1: %2: page 5, --set User.2: Site 2 is not among the partner sites in this "
           "database."
        << 5 << "EMailSetup"
        << "User.2";
    // An empty value is not the same as a missing key: the file reads well, and the refusal comes
    // from page 5.
    QTest::newRow("a line of the file")
        << Edit([](AnswersText& a) { a.set("User.1", ""); }) << QStringList{}
        << "%1: %2: page 5, [EMailSetup] User.1: You must specify a sync user" << 5 << "EMailSetup"
        << "User.1";
    // An empty path leaves no site file to name, so the line goes straight from the answers file
    // to the page.
    QTest::newRow("before the site file is known")
        << asIs << QStringList{"--set", "DatabasePath="}
        << "%1: page 1, --set DatabasePath: You must specify a Quintra Database Path" << 1
        << "DatabaseSetup"
        << "DatabasePath";
    // In the C++ text the backslash is doubled, so the program receives a backslash and an "n"
    // inside quotes and reads them as a line break. The message shows the break as <LF>, which
    // keeps the refusal on one line. The place has a section but no key, so the report's key is
    // null.
    QTest::newRow("a message of several lines")
        << asIs << QStringList{"--set", "ErrorsTo=\"ops@east\\nexample\""}
        << "%1: %2: page 6, [Completion]: The synchronisation settings of this site were not "
           "written into the preferences of user \"SYNCEAST\": The address for error reports "
           "(EMail errors to) holds a line break or NUL character, which would split its line: "
           "\"ops@east<LF>example\". Correct it and try again."
        << 6 << "Completion" << QString();
}

// Refused before a single write: status 1, the report's refusal and no "written".
void AnswersProgramTest::eachRefusalIsOneLineNamingItsPlace() {
    QFETCH(Edit, edit);
    QFETCH(QStringList, given);
    QFETCH(QString, told);
    QFETCH(int, page);
    QFETCH(QString, section);
    QFETCH(QString, key);
    const FixtureDb db = remoteSite();
    const QByteArray before = fileBytes(db.path());
    AnswersText text = templateText();
    // The row's change is made to a template of its own; the next row starts again from
    // templateText().
    edit(text);

    // A row that gives the site file gives it in place of the site's own.
    const QStringList site = given.filter(QRegularExpression("^DatabasePath=")).isEmpty()
                                 ? siteValues(db)
                                 : QStringList{"--set", "SyncUser=SYNCEAST"};
    // The real run goes first and the dry run follows on the same database. That works because
    // neither may write: the bytes are compared once, after both.
    for (const bool dryRun : {false, true}) {
        QStringList options = site + given + QStringList{"--report", path("run.json")};
        if (dryRun) {
            options << "--dry-run";
        }
        const ProgramRun run = runTemplate(text, options);
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(run.out + run.err));
        // Both places are filled in one pass, so a "%" within a path is not taken for a place of
        // its own. Rows without %2 simply do not show the site file.
        const QString line = told.arg(path("site.ini"), db.path());
        QCOMPARE(toldLines(run.err), QStringList{line});
        const QJsonObject report = readReport(path("run.json"));
        QCOMPARE(report.value("status"), QJsonValue(1));
        QCOMPARE(report.value("dryRun"), QJsonValue(dryRun));
        QVERIFY(!report.contains("written"));
        const QJsonObject refusal = report.value("refusal").toObject();
        // QJsonValue() is null, which differs from the undefined value a missing member gives. So
        // the report must hold page, section and key even when there is nothing to say in them.
        QCOMPARE(refusal.value("page"), page > 0 ? QJsonValue(page) : QJsonValue());
        QCOMPARE(refusal.value("section"), section.isEmpty() ? QJsonValue() : QJsonValue(section));
        QCOMPARE(refusal.value("key"), key.isEmpty() ? QJsonValue() : QJsonValue(key));
        // The message is the line's end: what follows its place.
        QVERIFY2(line.endsWith(": " + refusal.value("message").toString()),
                 qPrintable(refusal.value("message").toString()));
    }
    // Covers both runs of the loop; the check below also looks for hidden files, so a scratch file
    // left on the desktop would be found.
    QCOMPARE(fileBytes(db.path()), before);
    QVERIFY(noShortcutIn(place_.desktop));
}

// The two locks stop the run at different places. The exclusive one keeps out the first read, so
// page 1 is refused. The write lock lets reads through, so pages 1 to 5 pass and the run stops at
// page 6, where it first writes.
void AnswersProgramTest::aSiteFileHeldBeyondTheWaitIsLeftAlone_data() {
    QTest::addColumn<LockHolder::Lock>("lock");
    QTest::addColumn<int>("page");
    QTest::newRow("held from the first read") << LockHolder::Lock::Exclusive << 1;
    QTest::newRow("held from the first write") << LockHolder::Lock::Write << 6;
}

// The program waits for the other program as long as it always does, then gives up, having
// written nothing: status 3, to be tried again later.
void AnswersProgramTest::aSiteFileHeldBeyondTheWaitIsLeftAlone() {
    QFETCH(LockHolder::Lock, lock);
    QFETCH(int, page);
    const FixtureDb db = remoteSite();
    // Read before the holder starts, because the exclusive lock would keep this query out as well.
    const QList<QVariantList> before = db.rows("SELECT Preferences, Time_Stamp FROM qn_users");
    LockHolder holder(db.path(), lock);
    // Without this check a holder that failed to get its lock would let the run succeed, and the
    // failure would show up later as a wrong exit status.
    QVERIFY(holder.holding());

    const ProgramRun run =
        runTemplate(templateText(), siteValues(db) + QStringList{"--report", path("run.json")});

    // The lock was held for the whole run, since runTemplate() returns after the program has
    // ended. It has to go before the query at the end of the test can read the rows.
    QVERIFY(holder.letGo());
    QVERIFY2(run.finished && run.exitCode == 3, qPrintable(run.out + run.err));
    const QStringList told = toldLines(run.err);
    QCOMPARE(told.size(), 1);
    // Only the start is compared, up to the page. The page is put into its own piece of text, so a
    // "%" in either path is left alone.
    QVERIFY2(told[0].startsWith(path("site.ini") + ": " + db.path() +
                                QStringLiteral(": page %1, ").arg(page)),
             qPrintable(told[0]));
    QVERIFY2(told[0].contains("database is locked"), qPrintable(told[0]));
    const QJsonObject report = readReport(path("run.json"));
    QCOMPARE(report.value("status"), QJsonValue(3));
    // The refusal in the report has to name the same page as the line on standard error.
    QCOMPARE(report.value("refusal").toObject().value("page"), QJsonValue(page));
    QVERIFY(!report.contains("written"));
    QCOMPARE(db.rows("SELECT Preferences, Time_Stamp FROM qn_users"), before);
    QVERIFY(noShortcutIn(place_.desktop));
}

// Another program holds the site file while the run, everything checked and its shortcut ready
// beside its place, waits for it, and a folder takes the shortcut's place meanwhile. Once the
// other program lets go, the run writes the preferences and the reset but cannot put the shortcut
// in place: status 4, and the report says what was written beside the refusal.
void AnswersProgramTest::aSiteWrittenInPartSaysSo() {
    const FixtureDb db = remoteSite();
    const QString shortcut = QDir(place_.desktop).filePath("Vantrel.desktop");
    const QString log = path("run.log");
    // Taken before the program starts, so the run can read and check everything but cannot write
    // until letGo().
    LockHolder holder(db.path(), LockHolder::Lock::Write);
    QVERIFY(holder.holding());
    // Started directly and not through runTemplate(), which returns a finished run: here the test
    // has to act while the program is waiting.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables gone the program cannot reach a display, nor be told which Qt platform
    // to use, whatever the machine running the test has set.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QNSYNC_BINARY_DIR "/qnsyncsetup"),
                  QStringList{"--answers", templateText().writeTo(path("site.ini"))} +
                      siteValues(db) + QStringList{"--log", log, "--report", path("run.json")});

    // The run waits for the lock only after the line that says so.
    QVERIFY(QTest::qWaitFor(
        [&] { return !logLines(log).filter("the shortcut ready beside its place").isEmpty(); },
        60000));
    // Makes a folder named Vantrel.desktop with another folder inside it, so a file cannot be
    // moved to that name. It has to be there before the lock goes; afterwards the program could
    // put its shortcut in place first.
    QVERIFY(QDir().mkpath(shortcut + "/held"));
    QVERIFY(holder.letGo());
    QVERIFY(program.waitForFinished(60000));

    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.exitCode() == 4, qPrintable(err));
    const QStringList told = toldLines(err);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(path("site.ini") + ": " + db.path() +
                                ": page 6, [Completion] ShortcutName: The preferences of user "
                                "\"SYNCEAST\" were written and the last extract date and time of "
                                "the partner sites were reset, but the desktop shortcut was not "
                                "put in place: "),
             qPrintable(told[0]));
    const QJsonObject report = readReport(path("run.json"));
    QCOMPARE(report.value("status"), QJsonValue(4));
    // Status 4 is the case in which "written" and "refusal" stand side by side. The shortcut is
    // null within "written", while the preferences and the reset are reported as done.
    const QJsonObject written = report.value("written").toObject();
    QCOMPARE(written.value("preferences").toObject().value("user"), QJsonValue("SYNCEAST"));
    QCOMPARE(written.value("shortcut"), QJsonValue());
    QCOMPARE(written.value("partners").toArray()[0].toObject().value("lastSyncAfter"),
             QJsonValue("2003-01-02T09:15:00"));
    QCOMPARE(report.value("refusal").toObject().value("key"), QJsonValue("ShortcutName"));
    // The failed step must not have cleared away what stood in its place.
    QVERIFY(QFileInfo(shortcut).isDir());
    // The log must have the line for the step that succeeded, once, although the run as a whole
    // did not.
    QCOMPARE(logLines(log).filter("page 6, [Completion]: preferences and reset written").size(), 1);
}

// A dry run whose Finish could not make the shortcut is refused where the run would be.
void AnswersProgramTest::aDryRunThatCouldNotFinishIsRefused() {
    const FixtureDb db = remoteSite();
    const ProgramRun run = runTemplate(
        templateText(), siteValues(db) + QStringList{"--set", "ShortcutName=a/b", "--dry-run",
                                                     "--report", path("run.json")});

    // Status 1 and not 4: the fault is found by the check, with nothing written before it.
    QVERIFY2(run.finished && run.exitCode == 1, qPrintable(run.out + run.err));
    const QString message =
        "The desktop shortcut could not be made: A shortcut name cannot hold \"/\".";
    // The name came with --set, so the line names the option and not the [Completion] section; the
    // report further down still gives the section.
    QCOMPARE(toldLines(run.err), QStringList{path("site.ini") + ": " + db.path() +
                                             ": page 6, --set ShortcutName: " + message});
    const QJsonObject report = readReport(path("run.json"));
    QCOMPARE(report.value("status"), QJsonValue(1));
    QVERIFY(!report.contains("written"));
    // The whole object is compared, so a further member in the refusal would fail the test as
    // well.
    QCOMPARE(report.value("refusal").toObject(), QJsonObject({{"page", 6},
                                                              {"section", "Completion"},
                                                              {"key", "ShortcutName"},
                                                              {"message", message}}));
}

// Appended to, run after run; each line its time, the answers file and the site file once
// known; the preferences' values, the addresses and the sync folder stay out, as they do of
// the log categories.
void AnswersProgramTest::theLogHasALineForEachStepAndNoValue() {
    const FixtureDb db = remoteSite();
    const QString log = path("run.log");
    const ProgramRun done = runTemplate(templateText(), siteValues(db) + QStringList{"--log", log});
    QVERIFY2(done.finished && done.exitCode == 0, qPrintable(done.out + done.err));
    // Counted between the two runs: the second appends to the same file, and this number tells
    // where its lines begin.
    const qsizetype doneLines = logLines(log).size();
    const ProgramRun refused =
        runTemplate(templateText(), siteValues(db) + QStringList{"--log", log, "--set", "User.1="});
    QVERIFY2(refused.finished && refused.exitCode == 1, qPrintable(refused.out + refused.err));

    const QStringList lines = logLines(log);
    const QString answers = path("site.ini");
    const QString site = answers + ": " + db.path() + ": ";
    // The first line has the answers file alone, because DatabasePath has not been taken yet; from
    // page 1 on the site file follows it.
    const QStringList doneSteps = {
        answers + ": run begins",
        site + "page 1, [DatabaseSetup]: database read, sync user taken",
        site + "page 2, [IntervalSetup]: interval stored",
        site + "page 3, [TimeSetup]: hours stored",
        site + "page 4, [NetworkSetup]: sync folder taken, command line made",
        site + "page 5, [EMailSetup]: partner sites assigned",
        site + "page 6, [Completion]: checked; the shortcut ready beside its place",
        site + "page 6, [Completion]: preferences and reset written",
        site + "page 6, [Completion]: shortcut put in place",
        site + "ends with status 0",
    };
    QCOMPARE(doneLines, doneSteps.size());
    // The refused run's last lines. Page 5 has no line of its own as a step done, since the
    // refusal takes its place.
    const QStringList refusedEnd = {
        site + "page 4, [NetworkSetup]: sync folder taken, command line made",
        site + "refused: page 5, [EMailSetup] User.1: You must specify a sync user",
        site + "ends with status 1",
    };
    // The seven lines of the refused run: its beginning, pages 1 to 4, the refusal and the end.
    QCOMPARE(lines.size(), doneLines + 7);
    // A time with milliseconds and either Z or an offset such as +01:00, then one space. The group
    // leaves that space out, so the time can be parsed as it is, while the whole match includes
    // it, so cutting off the match leaves the bare step.
    static const QRegularExpression stamp(QStringLiteral(
        "^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(?:Z|[+-]\\d\\d:\\d\\d)) "));
    QStringList steps;
    for (const QString& line : lines) {
        const QRegularExpressionMatch time = stamp.match(line);
        QVERIFY2(time.hasMatch(), qPrintable(line));
        // The pattern counts digits and would let month 13 through; parsing the time refuses it.
        QVERIFY(QDateTime::fromString(time.captured(1), Qt::ISODateWithMs).isValid());
        steps << line.mid(time.capturedLength());
        // The sync folder, both addresses and the partner's user name were all in use during the
        // first run, so a step that logged its values would show here.
        for (const QString& value : {place_.syncFolder, QStringLiteral("ops@east.example"),
                                     QStringLiteral("sync@hq.example"), QStringLiteral("SYNCHQ")}) {
            QVERIFY2(!line.contains(value), qPrintable(line));
        }
    }
    QCOMPARE(steps.mid(0, doneLines), doneSteps);
    QCOMPARE(steps.mid(lines.size() - 3), refusedEnd);
}

// The path lies in a folder that does not exist, once for the report and once for the log. The run
// must end before it touches the site file, and the message comes from the program itself, with no
// answers file or page as its place.
void AnswersProgramTest::aReportOrLogThatCannotBeWrittenStopsTheRun() {
    const FixtureDb db = remoteSite();
    const QByteArray before = fileBytes(db.path());
    const QString nowhere = path("no such folder/run.json");
    for (const char* option : {"--report", "--log"}) {
        const ProgramRun run =
            runTemplate(templateText(), siteValues(db) + QStringList{option, nowhere});
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(run.out + run.err));
        // Checked on the raw standard error and not on toldLines(), so the message must be the
        // first thing written there.
        QVERIFY2(run.err.startsWith("qnsyncsetup: The "), qPrintable(run.err));
        QVERIFY2(run.err.contains(nowhere), qPrintable(run.err));
    }
    QCOMPARE(fileBytes(db.path()), before);
    // init() removed the desktop folder, so this also shows that neither run made the folder,
    // which noShortcutIn() would not tell.
    QVERIFY(!QDir(place_.desktop).exists());
}

// The README's loop, as it stands there, over a folder of three sites: two set up, one refused,
// each report read by the loop itself.
void AnswersProgramTest::theReadmeLoopSetsUpAFolderOfSites() {
    QFile readme(QStringLiteral(QNSYNC_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // Finds the sh block by its opening comment and captures its text without the fences. The
    // capture stops at the first backtick, so the loop in the README must not hold one, not even
    // for a command substitution.
    static const QRegularExpression block(
        QStringLiteral("```sh\\n(# template\\.ini: one site's answers[^`]*)```"));
    const QRegularExpressionMatch loop = block.match(text);
    QVERIFY2(loop.hasMatch(), "no loop over a folder of sites in the README");

    // A folder of its own, because the loop works with names relative to where it is started, such
    // as sites and reports.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkpath("sites"));
    for (const char* name : {"east", "west"}) {
        // The object ends with the statement; what the loop needs is the database file at that
        // path.
        FixtureDb(work.filePath(QStringLiteral("sites/%1.qnd").arg(name)), demoSiteSql("remote"));
    }
    // A master database in place of a remote one. The template's sync user, SYNCEAST, is not a
    // user of its site 1, so this is the site that gets refused.
    FixtureDb(work.filePath("sites/north.qnd"), demoSiteSql("master"));
    // The sync user stays in this template, unlike in templateText(), as the sites share it. The
    // database path is left out because it differs from site to site.
    AnswersText(place_.engine, {}, place_.syncFolder)
        .remove("DatabasePath")
        .writeTo(work.filePath("template.ini"));

    QProcess shell;
    shell.setWorkingDirectory(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The build folder comes first, so the loop's bare program name finds the program just built
    // and not an installed one.
    environment.insert("PATH", QStringLiteral(QNSYNC_BINARY_DIR ":") + environment.value("PATH"));
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    shell.setProcessEnvironment(environment);
    shell.start("sh", {"-c", loop.captured(1)});
    QVERIFY(shell.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(shell.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(shell.readAllStandardError());
    // One refused site must not make the loop fail: it goes on to the next site and still ends
    // with 0.
    QVERIFY2(shell.exitCode() == 0, qPrintable(out + err));

    QVERIFY2(out.contains("sites/east.qnd: set up\n"), qPrintable(out + err));
    QVERIFY2(out.contains("sites/west.qnd: set up\n"), qPrintable(out + err));
    // The loop writes this place itself from the report's fields, which is why the section has no
    // brackets here, unlike in the program's own line.
    QVERIFY2(out.contains("sites/north.qnd: not set up (status 1): page 1, DatabaseSetup SyncUser: "
                          "\"SYNCEAST\" is not a user of site 1"),
             qPrintable(out + err));
    for (const char* name : {"east", "west"}) {
        const QJsonObject report =
            readReport(work.filePath(QStringLiteral("reports/%1.json").arg(name)));
        QCOMPARE(report.value("status"), QJsonValue(0));
        // The sites share one desktop, so each shortcut needs a name of its own: "Vantrel east"
        // and "Vantrel west".
        QCOMPARE(
            report.value("written").toObject().value("shortcut"),
            QJsonValue(
                QDir(place_.desktop).filePath(QStringLiteral("Vantrel %1.desktop").arg(name))));
    }
    // One log for the three runs: ten lines for each site set up, as in the log test, and three
    // for the refused one, which has its beginning, the refusal on page 1 and the end.
    QCOMPARE(logLines(work.filePath("reports/setup.log")).size(), 10 + 10 + 3);
}

// The same executable can also act as the lock holder. If its arguments ask for that, it does so
// and ends with the holder's status before QTest can read arguments that are not its own.
// QCoreApplication is enough otherwise, as the tests show no window.
int main(int argc, char** argv) {
    if (const std::optional<int> holderStatus = LockHolder::runIfAsked(argc, argv)) {
        return *holderStatus;
    }
    QCoreApplication app(argc, argv);
    AnswersProgramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_answers_program.moc"
