// The database setup page: its controls, the option groups, the version box, both Browse
// buttons with the open dialog, reading the package table and the site's users, failures that
// end a browse quietly, the short forms of version 4, and Next's three refusals.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "Layout.h"
#include "UserInput.h"
#include "WizardHarness.h"
#include "support/ShellHelpers.h"

namespace {

// A remote site's database: site 2 has two users, in this query order; site 0 has one.
const QString remoteSite =
    packageSql("R", 2) +
    usersSql({{"SYNCHQ", 1}, {"SYNCEAST", 2}, {"Tom Baker", 2}, {"NOSITE", 0}});

// These three texts are compared exactly with what Next shows. Next tests for them in this order
// and stops at the first that applies, so an empty page gets only this one.
const QString VantrelPathMessage = QStringLiteral("You must specify a Vantrel Path");
const QString DatabasePathMessage = QStringLiteral("You must specify a Quintra Database Path");
const QString SyncUserMessage = QStringLiteral("You must specify a Sync User for this site");

// The page 1 controls of one harness, and the user's ways of working them.
class Page1 {
public:
    // Nothing is looked up here. Each accessor asks the harness again when it is called, so the
    // harness must outlive this object, and the tests call flow.start() before they use any
    // control.
    explicit Page1(WizardHarness& harness) : harness_(harness) {}

    // Text1 belongs to Command5 and holds the engine's path; Text2 belongs to Command4 and holds
    // the database's path.
    QLineEdit* Text1() const { return get<QLineEdit>("Text1"); }
    QLineEdit* Text2() const { return get<QLineEdit>("Text2"); }
    QComboBox* Combo1() const { return get<QComboBox>("Combo1"); }
    QCheckBox* Check1() const { return get<QCheckBox>("Check1"); }
    // Takes the full control name with its index in the group: "Option1(1)" is the second button
    // of the first group, captioned Remote.
    QRadioButton* option(const QString& name) const {
        return harness_.control<QRadioButton>(1, name);
    }

    void click(const char* button) const { harness_.click(1, QString::fromLatin1(button)); }

    // The answer is handed to the prompt before the click, because the click itself opens the
    // dialog and needs the answer by then. An empty optional stands for Cancel.
    void browseEngine(const std::optional<QString>& path) const {
        harness_.prompt.chooseNextFile(path);
        click("Command5");
    }
    void browseDatabase(const std::optional<QString>& path) const {
        harness_.prompt.chooseNextFile(path);
        click("Command4");
    }

    // Picks a user from the drop-down list with the keyboard.
    void pickUser(const QString& name) const {
        // The list must already hold the name, so a database has to be browsed first. A failed
        // check here marks the test as failed but returns only from this helper; the caller's next
        // line still runs.
        const int index = Combo1()->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        // Real key presses make the box act as it does for a user, which setting the index from
        // code would not. After a browse nothing is selected and the index is -1, so "Tom Baker"
        // at index 1 takes two presses. The loop only moves down: a name at or above the current
        // entry gets no key press.
        while (Combo1()->currentIndex() < index) {
            QTest::keyClick(Combo1(), Qt::Key_Down);
        }
    }

private:
    template <class T>
    T* get(const char* name) const {
        // The lookup is by name and widget type together, so a control of another class does not
        // pass for the one wanted. The assertion stops a debug build at the wrong name instead of
        // at a later null pointer.
        T* control = harness_.control<T>(1, QString::fromLatin1(name));
        Q_ASSERT(control);
        return control;
    }

    WizardHarness& harness_;
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. Every test builds its own WizardHarness, so no wizard state passes from
// one to the next; only the scratch folder is shared.
class Page1Test : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run and is removed with the test object. Files written by one
    // test are still there for the next, so tests that need different contents use different file
    // names.
    QTemporaryDir folder_;

    QString pathOf(const QString& name) const { return folder_.filePath(name); }
    // Makes the file on the first call and reuses it afterwards. It has to exist on disk because
    // version 4 asks for its short form, and a path with no file behind it gives an empty one. The
    // contents are only a filler; the tests here use nothing but the path.
    QString engineFile() const {
        const QString path = pathOf(QStringLiteral("QNSync.exe"));
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly)) {
            file.write("engine");
        }
        return path;
    }
    QString remoteDatabase() const {
        // The FixtureDb is a temporary that ends with this statement, so callers rely on the
        // database file staying on disk after its object is gone.
        return FixtureDb(pathOf(QStringLiteral("remote.qnd")), remoteSite).path();
    }

    // Both files chosen and a user picked: Next would go on.
    static void fillPage(const Page1& page, const QString& engine, const QString& database) {
        // The user comes last because browsing the database fills the list and clears any earlier
        // choice. With the remote fixture this leaves type Remote, site 2 and sync user "Tom
        // Baker" in the settings.
        page.browseEngine(engine);
        page.browseDatabase(database);
        page.pickUser(QStringLiteral("Tom Baker"));
    }

private slots:
    // Runs before every test and every data row. When the folder could not be made, the test body
    // is skipped and reported as failed here, not through some puzzling file error later.
    void init() { QVERIFY(folder_.isValid()); }

    // The page's controls as the page's layout is set down, cell by cell, apart from the page's
    // own table: kind, caption (none for a box that starts empty), position in the page or, for
    // an option button, in its frame, and size, all in twips.
    void controlsAreDeclared_data() {
        struct LayoutRow {
            const char* control;
            const char* kind;
            const char* caption;
            const char* position;
            const char* size;
        };
        const LayoutRow setDown[] = {
            {"Frame2", "frame", "Operating System ", "120,120", "2655 × 1095"},
            {"Option2(0)", "option button", "Windows 9x/Me", "120,360", "1695 × 255"},
            {"Option2(1)", "option button", "Windows NT/W2K/XP", "120,720", "2295 × 255"},
            {"Frame3", "frame", "Sync Via ", "3000,120", "1455 × 1095"},
            {"Option3(0)", "option button", "Network", "120,360", "1095 × 255"},
            {"Option3(1)", "option button", "EMail", "120,720", "975 × 255"},
            {"Frame1", "frame", "DB Type ", "4680,120", "1335 × 1095"},
            {"Option1(0)", "option button", "Master", "120,360", "1100 × 255"},
            {"Option1(1)", "option button", "Remote", "120,720", "1100 × 255"},
            {"Check1", "check box", "Quintra 5.0 Database", "120,1440", "5895 × 255"},
            {"Label1(1)", "label", "QNSync.exe location", "120,1800", "2175 × 255"},
            {"Text1", "text box", "", "120,2040", "4695 × 285"},
            {"Command5", "button", "Browse", "5040,2040", "975 × 285"},
            {"Label1(0)", "label", "Quintra Database Path", "120,2520", "3015 × 255"},
            {"Text2", "text box", "", "120,2760", "4695 × 285"},
            {"Command4", "button", "Browse", "5040,2760", "975 × 285"},
            {"Label2(2)", "label",
             "Quintra user for this site (you must have this user associated with this site in "
             "QN ADMIN for synchronization to work).",
             "120,3240", "6015 × 495"},
            {"Combo1", "drop-down list", "", "120,3720", "5895 × 315"},
            {"Command2", "button", "Next >>", "2400,4200", "1335 × 495"},
            {"Command1", "button", "Exit", "4680,4200", "1335 × 495"},
        };
        // Turns the kind named in the table into the Qt class the control must have. A kind
        // without an entry here would yield a null class name, so a new kind in the table needs
        // its line here too.
        const QHash<QString, const char*> classOf = {
            {"frame", "QGroupBox"},         {"option button", "QRadioButton"},
            {"check box", "QCheckBox"},     {"label", "QLabel"},
            {"text box", "QLineEdit"},      {"button", "QPushButton"},
            {"drop-down list", "QComboBox"}};
        QList<Placed> layout;
        for (const LayoutRow& row : setDown) {
            const QString name = QString::fromUtf8(row.control);
            // Positions are split at the bare comma and sizes at the multiplication sign with a
            // blank on either side, so the table must keep exactly that spelling. "120,360" with
            // "1695 × 255" becomes the rectangle at 120, 360, of width 1695 and height 255. The
            // sign is not ASCII, hence the decoding from UTF-8.
            const QStringList at = QString::fromUtf8(row.position).split(u',');
            const QStringList size = QString::fromUtf8(row.size).split(QStringLiteral(" × "));
            // An option button stands in the frame of its group: Option2 in Frame2.
            const QString holder = name.startsWith(QLatin1String("Option"))
                                       ? QStringLiteral("Frame") + name.mid(6, 1)
                                       : QStringLiteral("QNSyncSetup1");
            // For "Option2(0)" the character at index 6 is "2", which gives the holder "Frame2".
            // Every other control, the frames included, stands directly on the page.
            layout.append({name, classOf.value(QString::fromUtf8(row.kind)), holder,
                           QString::fromUtf8(row.caption), true,
                           QRect(at[0].toInt(), at[1].toInt(), size[0].toInt(), size[1].toInt())});
        }
        // Adds one test row per control, in the column named "control" that the test fetches, so a
        // misplaced control fails under its own row without hiding the others.
        addPlacementRows(layout);
    }
    void controlsAreDeclared() {
        QFETCH(Placed, control);
        WizardHarness harness;
        harness.flow.start();
        verifyPlaced(harness.page(1), control);
    }

    // Pins the state before any input: the first button of each group, empty boxes, and version 4,
    // which goes with the unticked version box. As the list is not editable, its empty text means
    // that no entry is selected.
    void firstShow() {
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        QVERIFY(page.option("Option1(0)")->isChecked());
        QVERIFY(page.option("Option2(0)")->isChecked());
        QVERIFY(page.option("Option3(0)")->isChecked());
        QVERIFY(!page.Check1()->isChecked());
        QVERIFY(page.Text1()->text().isEmpty());
        QVERIFY(page.Text2()->text().isEmpty());
        QCOMPARE(page.Combo1()->count(), 0);
        QVERIFY(page.Combo1()->currentText().isEmpty());
        QVERIFY(!page.Combo1()->isEditable());
        QCOMPARE(harness.settings().AppVersion, qint16(4));
        QVERIFY(harness.prompt.messages.isEmpty());
    }

    // The column holds the common part of the two button names; the test appends "(0)" or "(1)" to
    // it.
    void optionGroupsStoreTheirIndex_data() {
        QTest::addColumn<QString>("group");
        QTest::newRow("database type") << "Option1";
        QTest::newRow("operating system") << "Option2";
        QTest::newRow("transport") << "Option3";
    }
    void optionGroupsStoreTheirIndex() {
        QFETCH(QString, group);
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        const WizardSettings& settings = harness.settings();
        // Reads the setting afresh on each call, because settings is a reference to the harness's
        // live object. A group other than Option1 and Option2 falls through to SyncVia, so a
        // further group would need its own branch.
        auto stored = [&] {
            return group == "Option1"   ? settings.DbType
                   : group == "Option2" ? settings.OsChoice
                                        : settings.SyncVia;
        };
        // The second button goes first because the first is already selected when the page opens.
        // Ticking "(0)" at once would change nothing and prove nothing.
        tick(page.option(group + "(1)"));
        QCOMPARE(stored(), qint16(1));
        tick(page.option(group + "(0)"));
        QCOMPARE(stored(), qint16(0));
    }

    // Every arrival selects the buttons from the settings, and takes the version from the box.
    void returnSelectsFromTheSettings() {
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        tick(page.Check1());
        // Goes on through the flow directly. A click on Next would be refused, since both path
        // boxes are still empty.
        harness.flow.next(1);
        // Changed while page 2 is up, so the buttons on page 1 still stand at index 0 and disagree
        // with the settings. They can match afterwards only if the return reads the settings
        // again.
        harness.settings().DbType = Db::Remote;
        harness.settings().OsChoice = 1;
        harness.settings().SyncVia = Via::EMail;
        harness.click(2, QStringLiteral("Command3"));

        QCOMPARE(harness.flow.current(), harness.page(1));
        QVERIFY(page.option("Option1(1)")->isChecked());
        QVERIFY(page.option("Option2(1)")->isChecked());
        QVERIFY(page.option("Option3(1)")->isChecked());
        QVERIFY(page.Check1()->isChecked());
        QCOMPARE(harness.settings().AppVersion, qint16(5));
    }

    void syncTypeDecidesTheDatabaseType_data() {
        QTest::addColumn<QString>("syncType");  // an SQL literal
        QTest::addColumn<int>("dbType");
        // Only the exact text R gives Remote. The comparison minds case and does not trim, and
        // everything else, Null and empty text included, counts as Master. The quotes are part of
        // the value, so that NULL can stand in the statement without them.
        QTest::newRow("R") << "'R'" << int(Db::Remote);
        QTest::newRow("r") << "'r'" << int(Db::Master);
        QTest::newRow("M") << "'M'" << int(Db::Master);
        QTest::newRow("empty") << "''" << int(Db::Master);
        QTest::newRow("Null") << "NULL" << int(Db::Master);
        QTest::newRow("R with a blank") << "'R '" << int(Db::Master);
        QTest::newRow("RR") << "'RR'" << int(Db::Master);
    }
    void syncTypeDecidesTheDatabaseType() {
        QFETCH(QString, syncType);
        QFETCH(int, dbType);
        const FixtureDb db(pathOf(QStringLiteral("site.qnd")),
                           QStringLiteral("INSERT INTO quintra (SyncType, SiteID) VALUES (%1, 2);"
                                          "INSERT INTO qn_users (Name, SiteID) VALUES "
                                          "('SYNCHQ', 1), ('SYNCEAST', 2), ('Tom Baker', 2);")
                               .arg(syncType));
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        // Start from the other type, so the browse has to change it.
        const int other = dbType == Db::Remote ? Db::Master : Db::Remote;
        tick(page.option(QStringLiteral("Option1(%1)").arg(other)));

        page.browseDatabase(db.path());

        QCOMPARE(harness.settings().DbType, qint16(dbType));
        QVERIFY(page.option(QStringLiteral("Option1(%1)").arg(dbType))->isChecked());
        // The site number comes from the same row whatever the type turns out to be. It then
        // filters the users: SYNCHQ of site 1 is left out, and the two users of site 2 remain in
        // query order with none selected.
        QCOMPARE(harness.settings().SiteId, 2);
        QCOMPARE(comboItems(page.Combo1()), QStringList({"SYNCEAST", "Tom Baker"}));
        QVERIFY(page.Combo1()->currentText().isEmpty());
        QVERIFY(harness.prompt.messages.isEmpty());
    }

    void pickingAUserSetsTheSyncUser() {
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        page.browseDatabase(remoteDatabase());
        // The pick alone stores the user; no click on Next is needed for it to reach the settings.
        page.pickUser(QStringLiteral("Tom Baker"));
        QCOMPARE(harness.settings().SyncUser, QStringLiteral("Tom Baker"));

        // A new browse empties the list and its text; the earlier pick stays stored until then.
        page.browseDatabase(remoteDatabase());
        QCOMPARE(comboItems(page.Combo1()), QStringList({"SYNCEAST", "Tom Baker"}));
        QVERIFY(page.Combo1()->currentText().isEmpty());
        // From here the list shows no user while the settings still name one. The tests of Next
        // depend on this difference: it goes by what the page shows.
        QCOMPARE(harness.settings().SyncUser, QStringLiteral("Tom Baker"));
    }

    void cancelInTheDialogChangesNothing_data() {
        QTest::addColumn<QString>("button");
        // The number the button leaves in BrowseTarget: 1 for the engine, 2 for the database. It
        // is set even when the dialog is then cancelled.
        QTest::addColumn<int>("browseTarget");
        QTest::newRow("engine") << "Command5" << 1;
        QTest::newRow("database") << "Command4" << 2;
    }
    void cancelInTheDialogChangesNothing() {
        QFETCH(QString, button);
        QFETCH(int, browseTarget);
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        const QString engine = engineFile(), database = remoteDatabase();
        fillPage(page, engine, database);
        // Filling the page ended with a database browse, which leaves 2 here. Without the reset
        // the database row would pass even if the cancelled click stored nothing.
        harness.settings().BrowseTarget = 0;
        const WizardSettings& settings = harness.settings();

        harness.prompt.chooseNextFile(std::nullopt);
        harness.click(1, button);

        // Two dialogs came from filling the page and the third is the cancelled one, which shows
        // that the click did open it.
        QCOMPARE(harness.prompt.dialogs.size(), 3);
        QCOMPARE(settings.BrowseTarget, qint16(browseTarget));
        // The page is at version 4, so boxes and settings hold short forms. The expected values go
        // through the same function and do not assume that it returns the path unchanged.
        QCOMPARE(page.Text1()->text(), GetShortPath(engine));
        QCOMPARE(settings.ExePath, GetShortPath(engine));
        QCOMPARE(page.Text2()->text(), GetShortPath(database));
        QCOMPARE(settings.DatabasePath, GetShortPath(database));
        QCOMPARE(comboItems(page.Combo1()), QStringList({"SYNCEAST", "Tom Baker"}));
        QCOMPARE(page.Combo1()->currentText(), QStringLiteral("Tom Baker"));
        QCOMPARE(settings.SyncUser, QStringLiteral("Tom Baker"));
        QCOMPARE(settings.DbType, Db::Remote);
        QCOMPARE(settings.SiteId, 2);
        QVERIFY(harness.prompt.messages.isEmpty());
    }

    // A browse that fails after the dialog ends quietly and keeps what it had done.
    void failedBrowseKeepsWhatWasDone_data() {
        QTest::addColumn<QString>("statements");  // empty: a file that is no database
        QTest::addColumn<int>("dbType");
        QTest::addColumn<int>("siteId");
        QTest::addColumn<QStringList>("users");
        // Master and site 5 are the values left by the earlier database, so this row and the next
        // expect type and site untouched. The user list is emptied all the same.
        QTest::newRow("not a database") << "" << int(Db::Master) << 5 << QStringList();
        QTest::newRow("no package table")
            << "DROP TABLE quintra;" << int(Db::Master) << 5 << QStringList();
        // The type is read before the site number. The browse therefore already stored Remote when
        // "two" failed to convert, and the site stays 5.
        QTest::newRow("SiteID not a number")
            << "INSERT INTO quintra (SyncType, SiteID) VALUES ('R', 'two');" << int(Db::Remote) << 5
            << QStringList();
        // Users are added one by one as they are read. SYNCEAST is in the list when the Null name
        // ends the reading, and Tom, who comes after it, is never added.
        QTest::newRow("user without a name")
            << "INSERT INTO quintra (SyncType, SiteID) VALUES ('R', 2);"
               "INSERT INTO qn_users (Name, SiteID) VALUES ('SYNCEAST', 2), (NULL, 2), ('Tom', 2);"
            << int(Db::Remote) << 2 << QStringList({"SYNCEAST"});
    }
    void failedBrowseKeepsWhatWasDone() {
        QFETCH(QString, statements);
        QFETCH(int, dbType);
        QFETCH(int, siteId);
        QFETCH(QStringList, users);
        // The folder and the file name both contain a blank, and the folder has to be made before
        // a file can be written into it.
        const QString chosen = pathOf(QStringLiteral("my data/chosen site.qnd"));
        QVERIFY(QDir().mkpath(QFileInfo(chosen).path()));
        if (statements.isEmpty()) {
            writeNoDatabaseFile(chosen);
        } else {
            FixtureDb(chosen, statements);
        }
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        // An earlier database of site 5, whose users must not survive the new browse.
        page.browseDatabase(FixtureDb(pathOf(QStringLiteral("earlier.qnd")),
                                      "INSERT INTO quintra (SyncType, SiteID) VALUES ('M', 5);"
                                      "INSERT INTO qn_users (Name, SiteID) VALUES ('OLD', 5);")
                                .path());
        // Makes sure that there is an old user to lose; otherwise an empty list after the failed
        // browse would show nothing.
        QCOMPARE(comboItems(page.Combo1()), QStringList({"OLD"}));
        // Next asks for the engine first. Only with an engine chosen can the click below get as
        // far as the message about the user.
        page.browseEngine(engineFile());

        page.browseDatabase(chosen);

        QVERIFY(harness.prompt.messages.isEmpty());
        QCOMPARE(harness.settings().DbType, qint16(dbType));
        QCOMPARE(harness.settings().SiteId, siteId);
        QCOMPARE(comboItems(page.Combo1()), users);
        QVERIFY(page.Combo1()->currentText().isEmpty());
        // The path stays as chosen: the short form comes only after the users were read.
        QCOMPARE(harness.settings().DatabasePath, chosen);
        QCOMPARE(page.Text2()->text(), chosen);
        page.click("Command2");
        // The failed path still stands in its box and so passes the database check. Next is
        // stopped by the user alone, since a failed browse leaves none selected, even in the row
        // where one name was read.
        QCOMPARE(harness.prompt.messageTexts(), QStringList{SyncUserMessage});
        QVERIFY(!harness.page(2));
    }

    // The failures the browse tells: a Jet database with no Jet driver installed (none is here),
    // and one at a path its driver cannot be handed (no short form here takes ".dsn" out of it),
    // since otherwise nothing would say why the user list stays empty.
    void jetDatabaseThatCannotBeOpenedIsSaid_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        // The second column is only a fragment of the expected message, so the rest of its wording
        // may change freely.
        QTest::newRow("no driver") << "jet site.qnd"
                                   << "can be opened only on Windows";
        QTest::newRow("path read as a data source file") << "jet site.dsn.qnd"
                                                         << "cannot be handed";
    }
    void jetDatabaseThatCannotBeOpenedIsSaid() {
        QFETCH(QString, name);
        QFETCH(QString, said);
        const QString chosen = pathOf(name);
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length has to be given because the text begins with a zero byte, where a plain C
        // string would end. Four bytes and the 15 letters and blanks of the name make 19, and 2029
        // zeros fill the file up to 2048 bytes.
        file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(2029, '\0'));
        // Closing writes out what is still buffered, so the browse finds the whole file.
        file.close();
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);

        page.browseDatabase(chosen);

        const QStringList messages = harness.prompt.messageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(said), qPrintable(messages[0]));
        // As with the quiet failures, the path stays as it was chosen and is not shortened.
        QCOMPARE(harness.settings().DatabasePath, chosen);
        QVERIFY(comboItems(page.Combo1()).isEmpty());
    }

    // Without a package row the site number read before stands: site 0 on a first browse.
    void emptyPackageTableKeepsTheSiteNumber() {
        // Has users but no row in quintra. One user belongs to site 0 and one to site 5, so the
        // name that appears in the list tells which site number the browse used.
        const FixtureDb bare(
            pathOf(QStringLiteral("bare.qnd")),
            "INSERT INTO qn_users (Name, SiteID) VALUES ('FIVE', 5), ('ZERO', 0);");
        // The reverse case: a package row for site 5 and no users. Browsing it changes the stored
        // site and type and leaves the list empty.
        const FixtureDb five(pathOf(QStringLiteral("five.qnd")),
                             "INSERT INTO quintra (SyncType, SiteID) VALUES ('R', 5);");
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);

        page.browseDatabase(bare.path());
        QCOMPARE(comboItems(page.Combo1()), QStringList({"ZERO"}));
        QCOMPARE(harness.settings().SiteId, 0);

        page.browseDatabase(five.path());
        // The same file that listed ZERO now lists FIVE, because the 5 from the browse in between
        // was kept. The type Remote is kept in the same way.
        page.browseDatabase(bare.path());
        QCOMPARE(comboItems(page.Combo1()), QStringList({"FIVE"}));
        QCOMPARE(harness.settings().SiteId, 5);
        QCOMPARE(harness.settings().DbType, Db::Remote);
        QVERIFY(page.option("Option1(1)")->isChecked());
    }

    void versionBoxEmptiesTheBoxes() {
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        const QString engine = engineFile(), database = remoteDatabase();
        fillPage(page, engine, database);

        // The box is changed with everything filled in, so each of the three fields has something
        // to lose.
        tick(page.Check1());

        QCOMPARE(harness.settings().AppVersion, qint16(5));
        QVERIFY(page.Text1()->text().isEmpty());
        QVERIFY(page.Text2()->text().isEmpty());
        QCOMPARE(page.Combo1()->count(), 0);
        QVERIFY(page.Combo1()->currentText().isEmpty());
        // The settings keep the files and the user until they are chosen again.
        QCOMPARE(harness.settings().ExePath, GetShortPath(engine));
        QCOMPARE(harness.settings().DatabasePath, GetShortPath(database));
        QCOMPARE(harness.settings().SyncUser, QStringLiteral("Tom Baker"));
        // The settings still hold an engine path, yet Next asks for one. It judges by the boxes on
        // the page, not by the stored values.
        page.click("Command2");
        QCOMPARE(harness.prompt.messageTexts(), QStringList{VantrelPathMessage});

        // A second click clears the tick, which takes the version back from 5 to 4.
        tick(page.Check1());
        QCOMPARE(harness.settings().AppVersion, qint16(4));
    }

    void nextRefusesOneMessageAtATime() {
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        // Clearing first makes the count of one apply to this click alone. The checks return only
        // from the lambda when they fail, so the later steps of the test still run. Page 2 must
        // not even have been created after a refusal.
        auto nextShows = [&](const QString& message) {
            harness.prompt.clear();
            page.click("Command2");
            QCOMPARE(harness.prompt.messages.size(), 1);
            QCOMPARE(harness.prompt.messages[0].title, QStringLiteral("Required Field"));
            QCOMPARE(harness.prompt.messages[0].text, message);
            QCOMPARE(harness.flow.current(), harness.page(1));
            QVERIFY(!harness.page(2));
        };

        nextShows(VantrelPathMessage);
        // With database and user given and only the engine absent, the message stays the same as
        // on the empty page.
        page.browseDatabase(remoteDatabase());
        page.pickUser(QStringLiteral("SYNCEAST"));
        nextShows(VantrelPathMessage);
        tick(page.Check1());  // empties both path boxes and the user list
        page.browseEngine(engineFile());
        nextShows(DatabasePathMessage);
        // The new browse leaves no user selected. SYNCEAST is still in the settings from the first
        // pick, but that does not satisfy Next.
        page.browseDatabase(remoteDatabase());
        nextShows(SyncUserMessage);
        page.pickUser(QStringLiteral("SYNCEAST"));

        harness.prompt.clear();
        page.click("Command2");
        QVERIFY(harness.prompt.messages.isEmpty());
        QCOMPARE(harness.flow.current(), harness.page(2));
        QVERIFY(!harness.page(1)->isVisible());
    }

    // The paths come only from the open dialog: the boxes take no typing, and still let the path
    // be selected and copied.
    void pathBoxesTakeNoTyping() {
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        // Database and user are filled in so that the engine path is the only thing lacking. Had
        // the typing reached the first box, the click on Next below would not bring up the message
        // about the engine.
        page.browseDatabase(remoteDatabase());
        page.pickUser(QStringLiteral("SYNCEAST"));
        const QString path = page.Text2()->text();
        QTest::keyClicks(page.Text1(), QStringLiteral(" /typed"));
        QTest::keyClicks(page.Text2(), QStringLiteral("x"));
        // Deleting is tried as well as typing, and on the box that has a path to lose.
        QTest::keyClick(page.Text2(), Qt::Key_Backspace);

        QCOMPARE(page.Text1()->text(), QString());
        QCOMPARE(page.Text2()->text(), path);
        page.Text2()->selectAll();
        QCOMPARE(page.Text2()->selectedText(), path);
        page.click("Command2");
        QCOMPARE(harness.prompt.messageTexts(), QStringList{VantrelPathMessage});
        QCOMPARE(harness.flow.current(), harness.page(1));
        QVERIFY(harness.settings().ExePath.isEmpty());  // typing never reaches the settings
    }

    void dialogRequests_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("version5");
        QTest::addColumn<QString>("title");
        // One value serves three properties: the dialog gets the same pattern as extension, filter
        // and initial file name.
        QTest::addColumn<QString>("pattern");  // default extension, filter and file name
        QTest::addColumn<QString>("initDir");
        QTest::newRow("engine, 4") << "Command5" << false << "Connect to Vantrel"
                                   << "*.exe"
                                   << "C:\\quintra\\";
        // The starting folder depends on the version as well as on the button. The comparison is
        // exact, and the two version 5 folders differ in one letter's case: "files" for the
        // engine, "Files" for the database.
        QTest::newRow("engine, 5") << "Command5" << true << "Connect to Vantrel"
                                   << "*.exe"
                                   << "C:\\Program files\\quintra\\";
        QTest::newRow("database, 4") << "Command4" << false << "Connect to Quintra Database"
                                     << "*.qnd"
                                     << "C:\\quintra\\data\\";
        QTest::newRow("database, 5") << "Command4" << true << "Connect to Quintra Database"
                                     << "*.qnd"
                                     << "C:\\Program Files\\quintra\\data\\";
    }
    void dialogRequests() {
        QFETCH(QString, button);
        QFETCH(bool, version5);
        QFETCH(QString, title);
        QFETCH(QString, pattern);
        QFETCH(QString, initDir);
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        if (version5) {
            tick(page.Check1());
        }
        // A browse of the other kind first: no property may linger from it.
        harness.click(1, button == "Command5" ? "Command4" : "Command5");

        harness.click(1, button);

        QCOMPARE(harness.prompt.dialogs.size(), 2);
        // The last request is the one under test; the first came from the other button.
        const OpenFileRequest& request = harness.prompt.dialogs.last();
        QCOMPARE(request.title, title);
        QCOMPARE(request.defaultExt, pattern);
        QCOMPARE(request.filter, pattern);
        QCOMPARE(request.fileName, pattern);
        QCOMPARE(request.initDir, initDir);
    }

    // Version 4 stores and shows short forms; a file without one leaves its box empty.
    void shortFormsForVersion4_data() {
        QTest::addColumn<bool>("version5");
        QTest::addColumn<bool>("exists");
        QTest::newRow("4, existing file") << false << true;
        QTest::newRow("4, missing file") << false << false;
        QTest::newRow("5, existing file") << true << true;
        QTest::newRow("5, missing file") << true << false;
    }
    void shortFormsForVersion4() {
        QFETCH(bool, version5);
        QFETCH(bool, exists);
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        if (version5) {
            tick(page.Check1());
        }
        // The second path lies in a folder that is never made, so no short form can be found for
        // it. Version 5 does not ask for one and keeps the path as given, even though nothing is
        // there.
        const QString engine =
            exists ? engineFile() : pathOf(QStringLiteral("no such folder/QNSync.exe"));
        const QString expected = version5 ? engine : GetShortPath(engine);
        // Confirms the assumption behind the "4, missing file" row. If this path had a short form,
        // the row would no longer test the empty box.
        if (!version5 && !exists) {
            QVERIFY(expected.isEmpty());
        }

        page.browseEngine(engine);

        QCOMPARE(page.Text1()->text(), expected);
        QCOMPARE(harness.settings().ExePath, expected);
        page.click("Command2");
        // An empty box makes Next ask for the engine. A filled one lets it go on to the database,
        // which no row here chooses. Asking for value(0) gives an empty text when no message was
        // shown, so the comparison fails instead of reading past the end.
        QCOMPARE(harness.prompt.messageTexts().value(0),
                 expected.isEmpty() ? VantrelPathMessage : DatabasePathMessage);
    }

    void databaseIsReadThroughThePathAsChosen_data() {
        QTest::addColumn<bool>("version5");
        QTest::newRow("4") << false;
        QTest::newRow("5") << true;
    }
    void databaseIsReadThroughThePathAsChosen() {
        QFETCH(bool, version5);
        // Blanks in both the folder and the file name make a path whose short form can differ from
        // it, as on Windows.
        const QString chosen = pathOf(QStringLiteral("Site Data/remote site.qnd"));
        QVERIFY(QDir().mkpath(QFileInfo(chosen).path()));
        FixtureDb(chosen, remoteSite);
        WizardHarness harness;
        harness.flow.start();
        const Page1 page(harness);
        if (version5) {
            tick(page.Check1());
        }

        page.browseDatabase(chosen);

        const QString expected = version5 ? chosen : GetShortPath(chosen);
        QCOMPARE(page.Text2()->text(), expected);
        QCOMPARE(harness.settings().DatabasePath, expected);
        // The users and the type show that the file really was opened and read, in version 4 too,
        // where the box ends up with the short form.
        QCOMPARE(comboItems(page.Combo1()), QStringList({"SYNCEAST", "Tom Baker"}));
        QCOMPARE(harness.settings().DbType, Db::Remote);
    }
};

// Makes the application object that widgets need before the first page is built, then runs the
// tests.
QTEST_MAIN(Page1Test)
#include "test_page1.moc"
