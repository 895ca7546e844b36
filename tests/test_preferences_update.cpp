// The preferences update procedures on a fixture database, over Qt's SQLite driver and over ODBC:
// the keys each one sets, the stored text and timestamp, the choice of procedure, and runs that
// find no row or fail to save.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "core/QNSyncWinzardMod.h"
#include "prefs/PreferencesText.h"
#include "prefs/PreferencesUpdate.h"

namespace {

// A name with a quote in it, found like any other.
const QString User = QStringLiteral("Ann O'Hara");

// 4 March 2001, 10:31am, the harness clock.
const QDateTime FixedNow(QDate(2001, 3, 4), QTime(10, 31, 59));
// Days counted from 30 December 1899: 4 March 2001 is day 36954, and 10:31 is 631 of 1440 minutes,
// 0.43819 to five places. The 59 seconds of the harness clock are dropped; kept, they would give
// about 0.43888.
constexpr double FixedStamp = 36954.43819;
// Differs from the fixed stamp, so a row that was not rewritten can be told from one that was.
constexpr double OldStamp = 1.5;

// Three headers, with a blank line before the second and the third. The expected lists below show
// that new lines go in ahead of those blank lines, not after them.
const QStringList Stored = {"[Alpha]",           "A=1", "",     "[Tuning]", "T=1", "",
                            "[Word Processing]", "W=1", "[End]"};

// The tests change lines of this list by index: 2 is SyncPath and 7 is WestEMail. Adding or moving
// a line here means changing those indexes too.
const QStringList AfterEMail = {"[Alpha]",
                                "A=1",
                                "SyncPath=D:\\SYNC\\",
                                "TransmitByEMail=1",
                                "ReceiveByEMail=1",
                                "EMailErrorsTo=ops",
                                "EastEMail=a1",
                                "WestEMail=a2",
                                "",
                                "[Tuning]",
                                "T=1",
                                "UseEMail=1",
                                "",
                                "[Word Processing]",
                                "W=1",
                                "[End]"};

// The network procedures add the folder line alone; [Tuning] gains nothing.
const QStringList AfterNetwork = {"[Alpha]", "A=1", "SyncPath=D:\\SYNC\\", "",    "[Tuning]",
                                  "T=1",     "",    "[Word Processing]",   "W=1", "[End]"};

// Replaces the site list through its count. Rows from an earlier, longer list are not cleared
// here, so after a call with fewer names the update must stop at SiteCount. Both lists need the
// same length, since the addresses are read by the row number of the names.
void setSites(WizardSettings& settings, const QStringList& shortNames, const QStringList& emails) {
    settings.SiteCount = int(shortNames.size());
    for (int row = 0; row < settings.SiteCount; ++row) {
        // The row has to exist before the name and address are assigned by index.
        settings.ensureSiteRow(row);
        settings.SiteShortNames[row] = shortNames[row];
        settings.SiteEmails[row] = emails[row];
    }
}

// Returns the key of the new row by asking for the highest UserID, which holds as long as keys
// rise with each insert. An invalid QVariant as preferences stores NULL.
qint64 addUser(const FixtureDb& db, const QString& name, const QVariant& preferences) {
    db.exec(QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, Time_Stamp) "
                           "VALUES (?, 1, ?, ?)"),
            {name, preferences, OldStamp});
    return db.scalar(QStringLiteral("SELECT max(UserID) FROM qn_users")).toLongLong();
}

// The cast yields the bytes as the file holds them, so line ends and encoding are compared too.
// The result matches bytes() only in a file that keeps its text in UTF-8; the UTF-16 tests read
// the text as a string instead.
QByteArray storedBytes(const FixtureDb& db, qint64 userId) {
    return db
        .scalar(QStringLiteral("SELECT CAST(Preferences AS BLOB) FROM qn_users WHERE UserID = ?"),
                {userId})
        .toByteArray();
}

// A missing stamp would read as 0, which equals neither of the two constants.
double storedStamp(const FixtureDb& db, qint64 userId) {
    return db.scalar(QStringLiteral("SELECT Time_Stamp FROM qn_users WHERE UserID = ?"), {userId})
        .toDouble();
}

QByteArray bytes(const QStringList& lines) {
    return crLfLines(lines).toUtf8();
}

}  // namespace

// Each test makes a database file of its own, adds users, takes a module from moduleFor, runs an
// update procedure and reads the row back through the fixture, not through the module. The global
// driver rows make every test run once for each driver.
class PreferencesUpdateTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Counts across all tests and both drivers, because one object serves the whole run. No two
    // fixtures share a file, and nothing one test stores can reach another.
    int files_ = 0;

    FixtureDb newDb() {
        return FixtureDb(dir_.filePath(QStringLiteral("site%1.qnd").arg(++files_)));
    }

    // The choices of the worked example: folder D:\SYNC, errors to ops, sites East and West.
    static QNSyncWinzardMod moduleFor(const FixtureDb& db) {
        // This fetch works only while a test function is running on a global data row, so
        // moduleFor cannot be called from a _data function or from initTestCase.
        QFETCH_GLOBAL(SqliteDriver, driver);
        QNSyncWinzardMod module;
        module.databaseOptions.sqliteDriver = driver;
        // With the clock fixed, the stored timestamp can be compared with a constant.
        module.now = [] { return FixedNow; };
        WizardSettings& settings = module.settings;
        settings.DatabasePath = db.path();
        settings.SyncUser = User;
        // Given without a final backslash; the update adds it, so the stored line reads
        // SyncPath=D:\SYNC\.
        settings.SyncPath = QStringLiteral("D:\\SYNC");
        settings.ErrorsTo = QStringLiteral("ops");
        setSites(settings, {"East", "West"}, {"a1", "a2"});
        return module;
    }

    // An update that fails says why, naming `why`, and leaves every user row as it was.
    static void verifyNotWrittenAndUnchanged(const FixtureDb& db, const QString& why) {
        const QString everything = QStringLiteral("SELECT * FROM qn_users");
        // The snapshot is taken before the run and holds every column of every row, so a change to
        // another user or another field would show as well.
        const QList<QVariantList> before = db.rows(everything);
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        try {
            UpdateRemote(module, text);
            // Reached only when no exception came. An exception of another type is not caught here
            // and fails the test in the framework.
            QFAIL("the run did not fail");
        } catch (const PreferencesNotWritten& error) {
            // With an empty `why` this check passes for any message, and only the type of the
            // exception counts.
            QVERIFY2(error.text().contains(why), qPrintable(error.text()));
        }
        QCOMPARE(db.rows(everything), before);
    }

private slots:
    // Global data rows have to be added in this function, which Qt Test calls before any test;
    // moduleFor fetches them by the name driver.
    void initTestCase_data() { addSqliteDriverRows(); }
    // Without the directory no fixture file could be made; a failure here skips all the tests.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The e-mail run from start to end: text, timestamp and the record the module still holds
    // afterwards.
    void workedExample() {
        const FixtureDb db = newDb();
        const qint64 user = addUser(db, User, crLfLines(Stored));
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        UpdateRemote(module, text);
        QCOMPARE(storedBytes(db, user), bytes(AfterEMail));
        QCOMPARE(storedStamp(db, user), FixedStamp);
        // The handle stays on the user's row, as written.
        QCOMPARE(module.settings.CurrentRs->Fields(QStringLiteral("Time_Stamp")),
                 QVariant(FixedStamp));
    }

    // The second run starts from the text the first one stored. An emptied address leaves the line
    // in place with nothing after the equals sign, and the other lines are replaced where they
    // stand, not added again.
    void secondRunWithEmptyAddress() {
        const FixtureDb db = newDb();
        const qint64 user = addUser(db, User, crLfLines(Stored));
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        UpdateRemote(module, text);
        // Row 1 is West, the second of the two sites moduleFor sets.
        module.settings.SiteEmails[1].clear();
        UpdateRemote(module, text);
        QStringList expected = AfterEMail;
        expected[7] = QStringLiteral("WestEMail=");
        QCOMPARE(storedBytes(db, user), bytes(expected));
    }

    // The same stored text as in the worked example, so the missing e-mail lines come from the
    // procedure and not from the data.
    void networkVariant() {
        const FixtureDb db = newDb();
        const qint64 user = addUser(db, User, crLfLines(Stored));
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        UpdateRemoteNet(module, text);
        QCOMPARE(storedBytes(db, user), bytes(AfterNetwork));
        QCOMPARE(storedStamp(db, user), FixedStamp);
    }

    // Going over to the network does not undo an e-mail setup: the network procedure replaces
    // SyncPath and leaves the e-mail lines, UseEMail=1 included, as they were.
    void networkSetupAfterEMailSetup() {
        const FixtureDb db = newDb();
        const qint64 user = addUser(db, User, crLfLines(Stored));
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        UpdateRemote(module, text);
        // The C++ escapes stand for \\server\share; the stored value gains one backslash at its
        // end.
        module.settings.SyncPath = QStringLiteral("\\\\server\\share");
        UpdateCorporateNet(module, text);
        QStringList expected = AfterEMail;
        expected[2] = QStringLiteral("SyncPath=\\\\server\\share\\");
        QCOMPARE(storedBytes(db, user), bytes(expected));
    }

    // The choice follows DbType and SyncVia; what is written shows which list ran.
    void choiceOfProcedure_data() {
        // The enum values travel as int, so the columns need no metatype registration; the test
        // narrows them to the qint16 of the settings.
        QTest::addColumn<int>("dbType");
        QTest::addColumn<int>("syncVia");
        QTest::addColumn<QStringList>("expected");
        // Remote and master expect the same text for the same way of syncing, so these rows tell
        // e-mail from network but not which of two procedures with equal results ran.
        QTest::newRow("remote, e-mail") << int(Db::Remote) << int(Via::EMail) << AfterEMail;
        QTest::newRow("master, e-mail") << int(Db::Master) << int(Via::EMail) << AfterEMail;
        QTest::newRow("remote, network") << int(Db::Remote) << int(Via::Network) << AfterNetwork;
        QTest::newRow("master, network") << int(Db::Master) << int(Via::Network) << AfterNetwork;
    }

    void choiceOfProcedure() {
        QFETCH(int, dbType);
        QFETCH(int, syncVia);
        QFETCH(QStringList, expected);
        const FixtureDb db = newDb();
        const qint64 user = addUser(db, User, crLfLines(Stored));
        QNSyncWinzardMod module = moduleFor(db);
        module.settings.DbType = qint16(dbType);
        module.settings.SyncVia = qint16(syncVia);
        PreferencesText text;
        updatePreferences(module, text);
        QCOMPARE(storedBytes(db, user), bytes(expected));
        QCOMPARE(storedStamp(db, user), FixedStamp);

        // A second run with the same choices only replaces lines.
        updatePreferences(module, text);
        QCOMPARE(storedBytes(db, user), bytes(expected));
    }

    // Each row gives the stored text, the folder and the sites, then the whole text expected after
    // one e-mail run. Every other setting stays as moduleFor left it.
    void eMailLines_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("syncPath");
        QTest::addColumn<QStringList>("shortNames");
        QTest::addColumn<QStringList>("emails");
        QTest::addColumn<QStringList>("expected");

        // Both lines beginning with SyncPath= are replaced, even the one under [Tuning]. As a line
        // was found, no further SyncPath is added, while the keys that were not found still go in
        // before the blank line above [Tuning].
        QTest::newRow("no sites; two lines begin with SyncPath=")
            << crLfLines({"[Alpha]", "SyncPath=C:\\OLD\\", "", "[Tuning]", "SyncPath=E:\\", "T=1",
                          "", "[Word Processing]", "[End]"})
            << "D:\\SYNC" << QStringList() << QStringList()
            << QStringList{"[Alpha]",
                           "SyncPath=D:\\SYNC\\",
                           "TransmitByEMail=1",
                           "ReceiveByEMail=1",
                           "EMailErrorsTo=ops",
                           "",
                           "[Tuning]",
                           "SyncPath=D:\\SYNC\\",
                           "T=1",
                           "UseEMail=1",
                           "",
                           "[Word Processing]",
                           "[End]"};
        // The site key is the short name followed by EMail, so Use gives UseEMail and matches the
        // line already written under [Tuning]. The value x shows that site lines come after
        // UseEMail=1; the other order would end with 1, in the first block.
        QTest::newRow("short name Use takes over UseEMail=1")
            << crLfLines(Stored) << "D:\\SYNC" << QStringList{"Use"} << QStringList{"x"}
            << QStringList{"[Alpha]",
                           "A=1",
                           "SyncPath=D:\\SYNC\\",
                           "TransmitByEMail=1",
                           "ReceiveByEMail=1",
                           "EMailErrorsTo=ops",
                           "",
                           "[Tuning]",
                           "T=1",
                           "UseEMail=x",
                           "",
                           "[Word Processing]",
                           "W=1",
                           "[End]"};
        // The second East finds the line EastEMail=a1 just added by the first and replaces it, so
        // one line is left, holding a2.
        QTest::newRow("same short name twice: later address wins")
            << crLfLines(Stored) << "D:\\SYNC" << QStringList{"East", "East"}
            << QStringList{"a1", "a2"}
            << QStringList{"[Alpha]",
                           "A=1",
                           "SyncPath=D:\\SYNC\\",
                           "TransmitByEMail=1",
                           "ReceiveByEMail=1",
                           "EMailErrorsTo=ops",
                           "EastEMail=a2",
                           "",
                           "[Tuning]",
                           "T=1",
                           "UseEMail=1",
                           "",
                           "[Word Processing]",
                           "W=1",
                           "[End]"};
        QTest::newRow("folder ending with a backslash")
            << crLfLines({"A=1", "", "[Tuning]", "[Word Processing]", "[End]"}) << "D:\\"
            << QStringList() << QStringList() << QStringList{"A=1",
                                                             "SyncPath=D:\\\\",
                                                             "TransmitByEMail=1",
                                                             "ReceiveByEMail=1",
                                                             "EMailErrorsTo=ops",
                                                             "",
                                                             "[Tuning]",
                                                             "UseEMail=1",
                                                             "[Word Processing]",
                                                             "[End]"};
        // Without [Tuning] there is no place for the folder, e-mail and site lines, but UseEMail=1
        // still goes in before [Word Processing]. Rebuilding also strips the spaces at line ends
        // and drops what follows [End].
        QTest::newRow("no Tuning header: its lines stay out, text rebuilt")
            << QStringLiteral(
                   "[Alpha]  \r\nA=1 \r\n\r\n[Word Processing]\r\nW=1\r\n[End]  \r\n"
                   "after the end\r\n")
            << "D:\\SYNC" << QStringList{"East"} << QStringList{"a1"}
            << QStringList{"[Alpha]", "A=1", "UseEMail=1", "", "[Word Processing]", "W=1", "[End]"};
        // With [Tuning] as the first line, the new lines go to the very top and no blank line is
        // made between them and the header. A text without [End] is read to its last line, and no
        // [End] is added.
        QTest::newRow("no [End], Tuning header first")
            << QStringLiteral("[Tuning]\r\nT=1\r\n\r\n[Word Processing]\r\nW=1") << "D:\\SYNC"
            << QStringList() << QStringList()
            << QStringList{"SyncPath=D:\\SYNC\\",
                           "TransmitByEMail=1",
                           "ReceiveByEMail=1",
                           "EMailErrorsTo=ops",
                           "[Tuning]",
                           "T=1",
                           "UseEMail=1",
                           "",
                           "[Word Processing]",
                           "W=1"};
    }

    void eMailLines() {
        QFETCH(QString, stored);
        QFETCH(QString, syncPath);
        QFETCH(QStringList, shortNames);
        QFETCH(QStringList, emails);
        QFETCH(QStringList, expected);
        const FixtureDb db = newDb();
        const qint64 user = addUser(db, User, stored);
        QNSyncWinzardMod module = moduleFor(db);
        module.settings.SyncPath = syncPath;
        // Replaces the two sites from moduleFor; with empty lists SiteCount becomes 0 and no site
        // line may appear.
        setSites(module.settings, shortNames, emails);
        PreferencesText text;
        // The corporate procedure is used here, where most tests above call the remote one.
        UpdateCorporate(module, text);
        QCOMPARE(storedBytes(db, user), bytes(expected));
        QCOMPARE(storedStamp(db, user), FixedStamp);
    }

    // A text with thousands of lines has to come back whole, with the new lines at the right
    // places in the middle and near the end.
    void longStoredText() {
        QStringList stored;
        for (int n = 1; n <= 3000; ++n) {
            // Both %1 marks take the same number. The shortest line has 30 characters, so 3000
            // lines come to more than 90000.
            stored << QStringLiteral("Key%1=the value of key number %1").arg(n);
        }
        // The header goes in first and the blank line then takes the same index, which leaves the
        // blank at 1500 and [Tuning] at 1501.
        stored.insert(1500, QStringLiteral("[Tuning]"));
        stored.insert(1500, QString());
        stored << QString() << QStringLiteral("[Word Processing]") << QStringLiteral("[End]");
        // These two checks guard the test's own data: if the loop were shortened, the test would
        // fail here and not go on to pass on a short text.
        QVERIFY(stored.size() > 2000);
        QVERIFY(crLfLines(stored).size() > 32765);

        const FixtureDb db = newDb();
        const qint64 user = addUser(db, User, crLfLines(stored));
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        UpdateRemote(module, text);

        QStringList expected = stored;
        // The last three lines are the blank one, [Word Processing] and [End], so this index lies
        // just before the blank line.
        expected.insert(expected.size() - 3, QStringLiteral("UseEMail=1"));
        const QStringList tuningLines = {"SyncPath=D:\\SYNC\\", "TransmitByEMail=1",
                                         "ReceiveByEMail=1",    "EMailErrorsTo=ops",
                                         "EastEMail=a1",        "WestEMail=a2"};
        // Inserted from last to first at one index: each line pushes the earlier ones down, so
        // they end in list order ahead of the blank line that stood at 1500.
        for (qsizetype n = tuningLines.size() - 1; n >= 0; --n) {
            expected.insert(1500, tuningLines[n]);
        }
        QCOMPARE(storedBytes(db, user), bytes(expected));
    }

    // A file may keep its text in UTF-16: the text is read and written in the file's own
    // encoding, and the untouched lines, letters beyond ASCII and beyond 16 bits included, come
    // back as they were.
    void textInTheFilesEncoding_data() { addTextEncodingRows(); }

    // Compared as text, because the raw bytes differ with the encoding of the file.
    void textInTheFilesEncoding() {
        QFETCH(QString, encoding);
        const FixtureDb db(dir_.filePath(QStringLiteral("site%1.qnd").arg(++files_)), {}, encoding);
        QStringList stored = Stored;
        // The ü lies beyond ASCII, and U+1F600 takes two UTF-16 units, so a unit lost or swapped
        // on the way would show.
        stored.insert(1, QStringLiteral("City=Zürich \U0001F600"));
        const qint64 user = addUser(db, User, crLfLines(stored));
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        UpdateRemote(module, text);
        QStringList expected = AfterEMail;
        // The same index as in the stored list, so the extra line is expected untouched right
        // after [Alpha].
        expected.insert(1, stored[1]);
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT Preferences FROM qn_users WHERE UserID = ?"), {user})
                .toString(),
            crLfLines(expected));
        QCOMPARE(storedStamp(db, user), FixedStamp);
    }

    // Half a character (a lone high surrogate, here before its line's CR LF) has no form in the
    // UTF-8 that text reaches a UTF-16 file in: the text is left as stored, with a message.
    void halfACharacterInUtf16IsLeftAsStored_data() {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-16le") << "UTF-16le";
        QTest::newRow("UTF-16be") << "UTF-16be";
    }

    // The stored bytes are built by hand, since Qt's conversion to UTF-8 would replace the lone
    // surrogate before it reached the database.
    void halfACharacterInUtf16IsLeftAsStored() {
        QFETCH(QString, encoding);
        const FixtureDb db(dir_.filePath(QStringLiteral("site%1.qnd").arg(++files_)), {}, encoding);
        QStringList stored = Stored;
        // The next unit in the text is the carriage return, which is no low surrogate, so the
        // character stays incomplete.
        stored[1] += QChar(0xD83D);
        const bool littleEndian = encoding.endsWith(QLatin1String("le"));
        QByteArray units;
        for (const QChar unit : crLfLines(stored)) {
            const char low = char(unit.unicode() & 0xFF);
            const char high = char(unit.unicode() >> 8);
            // For the letter A, 0x0041, little-endian gives the bytes 41 00 and big-endian 00 41;
            // the surrogate 0xD83D gives 3D D8 or D8 3D.
            units.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        // The row starts without preferences; the statement below puts the prepared bytes in.
        const qint64 user = addUser(db, User, {});
        // A blob written in the statement, not bound, is read in the file's own encoding.
        db.exec(QStringLiteral("UPDATE qn_users SET Preferences = CAST(X'%1' AS TEXT) WHERE "
                               "UserID = ?")
                    .arg(QString::fromLatin1(units.toHex())),
                {user});
        // No wording is asked for, only the exception type and the unchanged rows.
        verifyNotWrittenAndUnchanged(db, {});
    }

    // A user row whose key holds no value, or bytes that are no text, cannot be found again to be
    // written: the message names the key, and nothing is written.
    void unusableKeyIsNamed_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("why");
        // SQLite lets a TEXT primary key hold NULL, so such a row can really exist.
        QTest::newRow("NULL") << "NULL"
                              << "key field \"UserID\" of qn_users holds no value";
        // The byte 41 is the letter A, but FC can stand nowhere in valid UTF-8.
        QTest::newRow("no valid text")
            << "CAST(x'41FC' AS TEXT)"
            << "key field \"UserID\" of qn_users holds bytes that are no valid text";
    }

    void unusableKeyIsNamed() {
        QFETCH(QString, key);
        QFETCH(QString, why);
        QFETCH_GLOBAL(SqliteDriver, driver);
        if (driver == SqliteDriver::Odbc && key != QLatin1String("NULL")) {
            QSKIP(
                "the ODBC driver reads such bytes as other characters, which cannot be told "
                "from a key another program changed");
        }
        const FixtureDb db = newDb();
        // The table is made anew with a text key that can hold both bad values. The insert below
        // names no columns, so its values must follow the column order given here.
        db.exec(QStringLiteral("DROP TABLE qn_users"));
        db.exec(
            QStringLiteral("CREATE TABLE qn_users (UserID TEXT PRIMARY KEY, Name TEXT, "
                           "Preferences TEXT, Time_Stamp REAL)"));
        // The key is set into the statement as SQL, not bound; bound, it would be stored as the
        // harmless text of the expression.
        db.exec(QStringLiteral("INSERT INTO qn_users VALUES (%1, ?, ?, ?)").arg(key),
                {User, crLfLines(Stored), OldStamp});
        verifyNotWrittenAndUnchanged(db, why);
    }

    // A row without a value is taken as empty text; either way it is stored as empty text, in
    // whatever encoding the file keeps its text, and still gets its new timestamp.
    void emptyText_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("encoding");
        // The encoding names serve both as row names and as the encoding the fixture is created
        // with.
        for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
            QTest::addRow("null, %s", encoding) << QVariant() << QString::fromLatin1(encoding);
            QTest::addRow("empty, %s", encoding)
                << QVariant(QStringLiteral("")) << QString::fromLatin1(encoding);
        }
    }

    void emptyText() {
        QFETCH(QVariant, stored);
        QFETCH(QString, encoding);
        const FixtureDb db(dir_.filePath(QStringLiteral("site%1.qnd").arg(++files_)), {}, encoding);
        const qint64 user = addUser(db, User, stored);
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        UpdateRemote(module, text);
        // The type and the content are checked in one string. A NULL would make the whole
        // expression NULL, and a blob would begin with blob:, so only empty text gives exactly
        // text: in every encoding.
        QCOMPARE(db.scalar(QStringLiteral("SELECT typeof(Preferences) || ':' || Preferences "
                                          "FROM qn_users WHERE UserID = ?"),
                           {user})
                     .toString(),
                 QStringLiteral("text:"));
        QCOMPARE(storedStamp(db, user), FixedStamp);
    }

    // Takes over the four choices; the expected column goes unread, since no choice may write
    // anything.
    void noSuchUserWritesNothing_data() { choiceOfProcedure_data(); }

    // A missing user is no error: the call returns without an exception, unlike a save that fails,
    // and the rows stay as they were.
    void noSuchUserWritesNothing() {
        QFETCH(int, dbType);
        QFETCH(int, syncVia);
        const FixtureDb db = newDb();
        // Two near misses, one with a space at the end and one in lower case, so the name has to
        // match exactly.
        addUser(db, QStringLiteral("Ann O'Hara "), crLfLines(Stored));
        addUser(db, QStringLiteral("ann o'hara"), crLfLines(Stored));
        const QString everything = QStringLiteral("SELECT * FROM qn_users ORDER BY UserID");
        const QList<QVariantList> before = db.rows(everything);
        QNSyncWinzardMod module = moduleFor(db);
        module.settings.DbType = qint16(dbType);
        module.settings.SyncVia = qint16(syncVia);
        PreferencesText text;
        updatePreferences(module, text);
        QCOMPARE(db.rows(everything), before);
    }

    // Of two equal names the row added first is updated; the second keeps both its text and its
    // old stamp.
    void sameNameTwiceChangesFirstRowOnly() {
        const FixtureDb db = newDb();
        const qint64 first = addUser(db, User, crLfLines(Stored));
        const qint64 second = addUser(db, User, crLfLines(Stored));
        QNSyncWinzardMod module = moduleFor(db);
        PreferencesText text;
        UpdateRemoteNet(module, text);
        QCOMPARE(storedBytes(db, first), bytes(AfterNetwork));
        QCOMPARE(storedBytes(db, second), bytes(Stored));
        QCOMPARE(storedStamp(db, second), OldStamp);
    }

    void missingDatabaseFails() {
        // The fixture only supplies a path for moduleFor, which is then pointed at a file that
        // does not exist.
        const FixtureDb db = newDb();
        QNSyncWinzardMod module = moduleFor(db);
        module.settings.DatabasePath = dir_.filePath(QStringLiteral("gone.qnd"));
        PreferencesText text;
        QVERIFY_THROWS_EXCEPTION(PreferencesNotWritten, UpdateRemote(module, text));
        // SQLite creates a missing file when it is opened in the default way, so the run must also
        // leave no new, empty database behind.
        QVERIFY(!QFile::exists(module.settings.DatabasePath));
    }

    // A failing save leaves the whole row as it was: no text without its timestamp or the
    // other way round.
    void failedSaveLeavesRowAsItWas_data() {
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("engineText");
        // The trigger lets the row be found and read and stops only the write; its text must come
        // through in the message.
        QTest::newRow("save refused") << "CREATE TRIGGER refuse BEFORE UPDATE ON qn_users "
                                         "BEGIN SELECT RAISE(ABORT, 'row is locked'); END"
                                      << "row is locked";
        // Here the field itself is gone, so the message has to name it.
        QTest::newRow("no Time_Stamp field") << "ALTER TABLE qn_users DROP COLUMN Time_Stamp"
                                             << "Time_Stamp";
    }

    void failedSaveLeavesRowAsItWas() {
        QFETCH(QString, sabotage);
        QFETCH(QString, engineText);
        const FixtureDb db = newDb();
        // The user goes in before the sabotage, because addUser fills Time_Stamp and would fail
        // once that column is dropped.
        addUser(db, User, crLfLines(Stored));
        db.exec(sabotage);
        verifyNotWrittenAndUnchanged(db, engineText);
    }
};

QTEST_GUILESS_MAIN(PreferencesUpdateTest)
#include "test_preferences_update.moc"
