// What support sees with QT_LOGGING_RULES="qnsync.*=true": every database step and write, the
// failures the pages keep silent, and the preferences update by key name, never by value.
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "WizardHarness.h"
#include "core/QNSyncWinzardMod.h"
#include "prefs/PreferencesText.h"
#include "prefs/PreferencesUpdate.h"

namespace {

// Checks what the program logs in the categories qnsync.db, qnsync.prefs and qnsync.flow.
// initTestCase turns the categories on and installs capture as Qt's message handler; from then on
// each message is added to the shared list Logged. init empties that list before each test, so a
// test finds only what was logged during its own run. The tests drive the database module, the
// preferences update or the wizard, then search the list, mostly through messages and hasWarning.
// cleanupTestCase puts the earlier handler back.
struct LoggedMessage {
    QtMsgType type;
    QString category;
    QString text;
};

// Global because a Qt message handler is a plain function pointer and cannot carry an object with
// it.
QList<LoggedMessage> Logged;

// The category is copied into a QString, since the context is only good for the length of the
// call.
void capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Logged.append({type, QString::fromLatin1(context.category), text});
}

// Every message of one category, one a line, for comparisons and failure output.
QString messages(const QString& category) {
    QStringList lines;
    for (const LoggedMessage& message : Logged) {
        if (message.category == category) {
            lines << message.text;
        }
    }
    return lines.join(u'\n');
}

// Type, category and text must all match in one message, so the same words logged at debug level
// do not count.
bool hasWarning(const QString& category, const QString& part) {
    return std::any_of(Logged.cbegin(), Logged.cend(), [&](const LoggedMessage& message) {
        return message.type == QtWarningMsg && message.category == category &&
               message.text.contains(part);
    });
}

const QString User = QStringLiteral("Ann");
// Every value the update writes carries this mark, so that none can slip into the log unseen.
const QString Secret = QStringLiteral("s3cr3t");

}  // namespace

class LoggingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void logsEveryDatabaseStep();
    void logsAFailedStepAsAWarning();
    void logsPreferencesKeysButNoValues();
    void logsAMissingUserRow();
    void logsTheQuietEndOfABrowse();
    void logsPagesShownAndRefusals();

private:
    QString fixturePath(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QtMessageHandler previous_ = nullptr;
};

void LoggingTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Rules in the QT_LOGGING_RULES environment variable take precedence over these, so a value
    // set there can switch off messages the tests wait for.
    QLoggingCategory::setFilterRules(QStringLiteral("qnsync.*=true"));
    previous_ = qInstallMessageHandler(capture);
}

void LoggingTest::init() {
    Logged.clear();
}

void LoggingTest::cleanupTestCase() {
    qInstallMessageHandler(previous_);
}

void LoggingTest::logsEveryDatabaseStep() {
    const FixtureDb db(fixturePath(QStringLiteral("steps.qnd")));
    QNSyncWinzardMod module;
    module.settings.DatabasePath = db.path();
    module.openQuery(PackageInfoQuery());
    module.openQuery(UsersOfSiteQuery(7));

    const QString log = messages(QStringLiteral("qnsync.db"));
    // The path must appear exactly twice, once for each query, so logging it a second time in a
    // step fails as well.
    QCOMPARE(log.count(db.path()), 2);
    for (const SalesQuery& query : {PackageInfoQuery(), UsersOfSiteQuery(7)}) {
        QVERIFY2(log.contains(query.text), qPrintable(log));
    }
}

void LoggingTest::logsAFailedStepAsAWarning() {
    const QString path = fixturePath(QStringLiteral("not-a-database.qnd"));
    writeNoDatabaseFile(path);

    QNSyncWinzardMod module;
    module.settings.DatabasePath = path;
    // Logging does not replace the error: the exception must still reach the caller.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, module.openQuery(PackageInfoQuery()));
    QVERIFY2(hasWarning(QStringLiteral("qnsync.db"), QStringLiteral("database step failed")),
             qPrintable(messages(QStringLiteral("qnsync.db"))));
}

void LoggingTest::logsPreferencesKeysButNoValues() {
    const FixtureDb db(fixturePath(QStringLiteral("prefs.qnd")));
    // The stored preferences carry the mark too, so text read from the database is covered as well
    // as the values set below.
    db.exec(QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, Time_Stamp) "
                           "VALUES (?, 1, ?, 1.5)"),
            {User, crLfLines({"[Tuning]", "Kept=" + Secret, "[Word Processing]", "[End]"})});
    QNSyncWinzardMod module;
    WizardSettings& settings = module.settings;
    settings.DatabasePath = db.path();
    settings.DbType = Db::Remote;
    settings.SyncVia = Via::EMail;
    settings.SyncUser = User;
    settings.SyncPath = "D:\\" + Secret;
    settings.ErrorsTo = Secret + "@errors.example";
    settings.SiteCount = 1;
    settings.ensureSiteRow(0);
    // The short name becomes part of a key: "HQ" gives the "HQEMail" looked for below. It
    // therefore goes without the mark.
    settings.SiteShortNames[0] = QStringLiteral("HQ");
    settings.SiteEmails[0] = Secret + "@hq.example";
    PreferencesText text;
    updatePreferences(module, text);

    const QString prefs = messages(QStringLiteral("qnsync.prefs"));
    for (const char* key : {"UseEMail", "SyncPath", "TransmitByEMail", "ReceiveByEMail",
                            "EMailErrorsTo", "HQEMail"}) {
        QVERIFY2(prefs.contains(QLatin1String(key)), qPrintable(prefs));
    }
    // Looks through every category, not just qnsync.prefs, since a value could also slip out with
    // a database message. Ignoring case finds a value whose letters were changed on the way.
    for (const LoggedMessage& message : Logged) {
        QVERIFY2(!message.text.contains(Secret, Qt::CaseInsensitive), qPrintable(message.text));
    }
}

void LoggingTest::logsAMissingUserRow() {
    const FixtureDb db(fixturePath(QStringLiteral("nobody.qnd")));
    QNSyncWinzardMod module;
    module.settings.DatabasePath = db.path();
    module.settings.SyncUser = QStringLiteral("Nobody");
    PreferencesText text;
    updatePreferences(module, text);
    // The user's name may be logged, unlike the preference values, and the update must return
    // without throwing.
    QVERIFY2(hasWarning(QStringLiteral("qnsync.prefs"), QStringLiteral("Nobody")),
             qPrintable(messages(QStringLiteral("qnsync.prefs"))));
}

// Page 1 passes over a chosen file that is no database without a word; the log gives the reason.
void LoggingTest::logsTheQuietEndOfABrowse() {
    const QString path = fixturePath(QStringLiteral("notes.qnd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("These are notes, not a sales database.\n");
    file.close();

    WizardHarness harness;
    harness.flow.start();
    // The choice has to be in place before the click that asks for a file.
    harness.prompt.chooseNextFile(path);
    harness.click(1, QStringLiteral("Command4"));

    QVERIFY(harness.prompt.messages.isEmpty());
    QVERIFY2(hasWarning(QStringLiteral("qnsync.flow"), QStringLiteral("step ended quietly")),
             qPrintable(messages(QStringLiteral("qnsync.flow"))));
    // Looked for apart from the wording above, so the path may stand in another warning of the
    // same category.
    QVERIFY2(hasWarning(QStringLiteral("qnsync.flow"), path),
             qPrintable(messages(QStringLiteral("qnsync.flow"))));
}

void LoggingTest::logsPagesShownAndRefusals() {
    WizardHarness harness;
    harness.flow.start();
    harness.click(1, QStringLiteral("Command2"));  // Next with nothing chosen is refused

    // Also guards constFirst below, which needs a list that is not empty: a failed comparison
    // leaves the test here.
    QCOMPARE(harness.prompt.messages.size(), 1);
    const QString flow = messages(QStringLiteral("qnsync.flow"));
    QVERIFY2(flow.contains(QStringLiteral("page 1 shown")), qPrintable(flow));
    // The expected text is taken from the message the user was shown, so the log must repeat it
    // word for word, while the page's wording can change freely.
    QVERIFY2(flow.contains(
                 QStringLiteral("refused: \"%1\"").arg(harness.prompt.messages.constFirst().text)),
             qPrintable(flow));
}

// Unlike QTEST_GUILESS_MAIN, this creates an application object that the wizard's widgets can run
// under.
QTEST_MAIN(LoggingTest)
#include "test_logging.moc"
