// The e-mail setup page: the partner site list, choosing a site and a user, Add and Cancel, the
// errors-to address, and the site list kept for the rest of the run after Previous.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDb.h"
#include "UserInput.h"
#include "WizardHarness.h"

namespace {

// Query order of the remote sites is SiteID order: Eastern, Western, Northern.
const QString MasterSite = packageSql("M", 1) +
                           sitesSql({{1, "Head Office", "HQ", 1, 100.5},
                                     {7, "Western Branch", "West", 2000001, 300.25},
                                     {3, "Eastern Branch", "East", 1000001, 400.75},
                                     {9, "Northern Branch", "North", 3000001}}) +
                           usersSql({{"SYNCHQ", 1, "sync@hq.example"},
                                     {"SYNCWEST", 7, "sync@west.example"},
                                     {"Ann O'Hara", 7, "ann@west.example"},
                                     {"Ed", 7},
                                     {"Flo", 7, ""},
                                     {"SYNCEAST", 3, "sync@east.example"}});

// The branch's own row comes first and Head Office second, yet the list is expected to show Head
// Office alone. A page that listed all rows, or simply the first one, would fail on this data.
const QString remoteSite =
    packageSql("R", 2) +
    sitesSql({{2, "Eastern Branch", "East", 1000001, 400.75}, {1, "Head Office", "HQ", 1, 100.5}}) +
    usersSql({{"SYNCHQ", 1, "sync@hq.example"}});

// No Head Office row is present here, so on a remote database the page must come up with an empty
// list and no message.
const QString RemoteSiteWithoutCorporate =
    packageSql("R", 2) + sitesSql({{2, "Eastern Branch", "East", 7}});

// Head Office is the only site, and no user rows are added. On a master database that leaves
// nothing to list.
const QString MasterWithoutRemotes = sitesSql({{1, "Head Office", "HQ", 1}});

const QString CorporateCaption = QStringLiteral("Email for Corporate Site");
const QString RemoteCaption = QStringLiteral("Email for Remote Sites receiving Sync Files");

// The same numbers index SiteIds, SiteNames, SiteUsers and SiteEmails in the settings. Rows 0, 1
// and 2 stand for SiteID 3, 7 and 9, while the fixture inserts 7 before 3, so a list in insertion
// order would fail.
const int Eastern = 0, Western = 1, Northern = 2;  // rows of the master site's list

// Returns the texts as shown, so an assigned site comes back with its user and address appended,
// unlike the plain name in SiteNames.
QStringList entriesOf(const QListWidget* list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row) {
        entries << list->item(row)->text();
    }
    return entries;
}

// The page 5 controls of one harness, and the user's ways of working them.
class Page5 {
public:
    // Keeps a reference, so the harness has to outlive the page object. Controls are looked up
    // afresh on each call and nothing is cached between visits to the page.
    explicit Page5(WizardHarness& harness) : harness_(harness) {}

    QListWidget* List1() const { return get<QListWidget>("List1"); }
    QComboBox* Combo2() const { return get<QComboBox>("Combo2"); }
    QLineEdit* Text1() const { return get<QLineEdit>("Text1"); }
    QLineEdit* Text2() const { return get<QLineEdit>("Text2"); }
    QLabel* heading() const { return get<QLabel>("Label2(3)"); }
    // Not the plain opposite of assignButtonsHidden(): with just one of the two buttons hidden,
    // both functions return false, so a half-updated pair fails whichever state a test expects.
    // isHidden() tells whether the button itself was hidden, not whether its window is on screen.
    bool assignButtonsShown() const {
        return !get<QPushButton>("Command4")->isHidden() &&
               !get<QPushButton>("Command5")->isHidden();
    }
    bool assignButtonsHidden() const {
        return get<QPushButton>("Command4")->isHidden() && get<QPushButton>("Command5")->isHidden();
    }

    // Uses a real mouse click rather than setting the current row, because clicking an entry that
    // is already selected must count as a choice too.
    void chooseSite(int row) const {
        QListWidgetItem* item = List1()->item(row);
        // visualItemRect() gives viewport coordinates, so the row must be scrolled into view
        // first. Without this the click for row 19999 of the long list would land outside the
        // viewport.
        List1()->scrollToItem(item);
        QTest::mouseClick(List1()->viewport(), Qt::LeftButton, {},
                          List1()->visualItemRect(item).center());
    }

    // Picks a user from the drop-down list, as with the mouse or the keyboard in the list.
    void pickUser(const QString& name) const {
        // findText() matches the whole name and its case by default and gives -1 for a name that
        // is not offered. The check then leaves this helper before the popup is opened.
        const int index = Combo2()->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        Combo2()->showPopup();
        QAbstractItemView* view = Combo2()->view();
        // This only highlights the entry in the popup. The Return key sent to the view is what
        // turns it into a choice made by the user.
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

    // Writes into the edit field of the combo box without going through its list, so even a listed
    // name entered this way counts as typed text and not as a pick.
    void typeUser(const QString& name) const { retype(Combo2()->lineEdit(), name); }

    void click(const char* button) const { harness_.click(5, QString::fromLatin1(button)); }

private:
    // T has to be the widget class that goes with the name. In a build with assertions a null
    // result stops here, next to the lookup, rather than at the first use of the pointer.
    template <class T>
    T* get(const char* name) const {
        T* control = harness_.control<T>(5, QString::fromLatin1(name));
        Q_ASSERT(control);
        return control;
    }

    WizardHarness& harness_;
};

}  // namespace

// Qt Test runs all slots on one object of this class. Each test builds its own harness, so
// settings and prompts start fresh, while dir_ and the files in it are shared by the whole run.
class Page5Test : public QObject {
    Q_OBJECT

private:
    // The directory is removed with everything in it when the test object is destroyed, so it
    // outlasts each harness that opens a file there.
    QTemporaryDir dir_;

    // Page 5 reached from page 4, on the given database, with the e-mail transport.
    void open(WizardHarness& harness, const QString& databasePath, qint16 dbType) {
        // The settings must be in place before next(4), because the page builds its list from them
        // on entry. Setting them afterwards would leave the list of another database, or none, on
        // screen.
        harness.settings().DatabasePath = databasePath;
        harness.settings().DbType = dbType;
        harness.settings().SyncVia = Via::EMail;
        harness.flow.next(4);
        // Confirms that page 4 leads here with the e-mail transport, so later checks do not read
        // the controls of a page that was not entered.
        QCOMPARE(harness.flow.current()->number(), 5);
    }

    void openMaster(WizardHarness& harness) {
        open(harness, databaseWith(dir_, QStringLiteral("master.qnd"), MasterSite), Db::Master);
    }

    // Western Branch assigned to Ann O'Hara at the address her row gives.
    void assignWestern(const Page5& page) {
        // The address is not typed: picking the user fills it in, and Command4 stores both.
        // Afterwards the list has been redrawn with nothing selected, so a test that goes on with
        // this site has to choose it again.
        page.chooseSite(Western);
        page.pickUser(QStringLiteral("Ann O'Hara"));
        page.click("Command4");
    }

private slots:
    void listsThePartnerSites_data();
    void listsThePartnerSites();
    void choosingASiteOffersItsUsers();
    void pickingAUserFillsTheAddressWhenItHasOne_data();
    void pickingAUserFillsTheAddressWhenItHasOne();
    void addRefusesAnIncompleteAssignment_data();
    void addRefusesAnIncompleteAssignment();
    void addStoresTheAssignmentAndRedrawsTheList();
    void addTakesATypedUserUnchanged();
    void choosingAnAssignedSitePrefillsIt();
    void cancelLeavesTheAssignmentAndTheSiteCanBeChosenAgain();
    void nextStoresTheErrorsToAddress_data();
    void nextStoresTheErrorsToAddress();
    void previousKeepsTheListForTheRestOfTheRun();
    void anotherDatabaseReloadsTheListWithoutAssignments_data();
    void anotherDatabaseReloadsTheListWithoutAssignments();
    void typedUserAndAddressStayAsTyped_data();
    void typedUserAndAddressStayAsTyped();
    void returnFromPage6ReloadsPlainNamesAndKeepsAssignments();
    void listsAndStoresEveryOneOfManySites();
    void databaseFailureOnSiteChoiceIsShown();
    void listsSitesInTheFilesEncoding_data();
    void listsSitesInTheFilesEncoding();
    void pickingAUserLeavesTheFileFreeForOtherWriters();
};

void Page5Test::listsThePartnerSites_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("dbType");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qint32>>("ids");
    QTest::addColumn<QStringList>("shortNames");

    QTest::newRow("remote lists the corporate site")
        << remoteSite << int(Db::Remote) << CorporateCaption << QStringList{"Head Office"}
        << QList<qint32>{1} << QStringList{"HQ"};
    // An empty list is a valid result and not an error; the test still requires that no message
    // was shown.
    QTest::newRow("remote without a corporate site")
        << RemoteSiteWithoutCorporate << int(Db::Remote) << CorporateCaption << QStringList{}
        << QList<qint32>{} << QStringList{};
    // Expects SiteID order, 3, 7, 9, with Head Office left out, although the fixture inserts 1, 7,
    // 3, 9.
    QTest::newRow("master lists every remote site")
        << MasterSite << int(Db::Master) << RemoteCaption
        << QStringList{"Eastern Branch", "Western Branch", "Northern Branch"}
        << QList<qint32>{3, 7, 9} << QStringList{"East", "West", "North"};
    QTest::newRow("master without remote sites")
        << MasterWithoutRemotes << int(Db::Master) << RemoteCaption << QStringList{}
        << QList<qint32>{} << QStringList{};
}

void Page5Test::listsThePartnerSites() {
    QFETCH(QString, rows);
    QFETCH(int, dbType);
    QFETCH(QString, heading);
    QFETCH(QStringList, names);
    QFETCH(QList<qint32>, ids);
    QFETCH(QStringList, shortNames);
    WizardHarness harness;
    open(harness, databaseWith(dir_, QStringLiteral("sites.qnd"), rows), qint16(dbType));
    const Page5 page(harness);
    const WizardSettings& settings = harness.settings();

    QCOMPARE(entriesOf(page.List1()), names);
    QCOMPARE(page.heading()->text(), heading);
    // Measures the caption in the label's own font, so a longer text or a larger font that no
    // longer fits is caught even though text() would still return the full caption.
    QVERIFY2(
        QFontMetrics(page.heading()->font()).horizontalAdvance(heading) <= page.heading()->width(),
        "the list heading is cut off");
    QCOMPARE(settings.SiteCount, int(names.size()));
    QCOMPARE(settings.SiteListCount, int(names.size()));
    // The settings lists may hold more entries than there are sites, so only the first SiteCount
    // of them are compared. With no sites, mid(0, 0) is empty and equals the empty expectation.
    QCOMPARE(settings.SiteIds.mid(0, settings.SiteCount), ids);
    QCOMPARE(settings.SiteNames.mid(0, settings.SiteCount), names);
    QCOMPARE(settings.SiteShortNames.mid(0, settings.SiteCount), shortNames);
    // Opening the page must not choose a site by itself; until the user clicks one, there is
    // nothing to assign and the buttons stay hidden.
    QVERIFY(page.List1()->selectedItems().isEmpty());
    QVERIFY(page.assignButtonsHidden());
    QVERIFY(harness.prompt.messages.isEmpty());
}

void Page5Test::listsSitesInTheFilesEncoding_data() {
    // These rows must supply a column named "encoding", which the test fetches and hands to
    // FixtureDb.
    addTextEncodingRows();
}

// Names beyond ASCII, and beyond 16 bits, read the same whatever encoding the file keeps.
void Page5Test::listsSitesInTheFilesEncoding() {
    QFETCH(QString, encoding);
    const QString path = dir_.filePath(QStringLiteral("encoded.qnd"));
    // The FixtureDb is a temporary that is destroyed at the end of this statement, so the file is
    // finished before the wizard opens it. SiteID 7 is row 1 of the list, and the emoji takes two
    // QChars, which shows up any code that cuts text to single 16-bit units.
    FixtureDb(path, MasterSite, encoding)
        .exec(QStringLiteral("UPDATE qn_site SET Name = 'Zürich \U0001F600', ShortName = 'Zü' "
                             "WHERE SiteID = 7"));
    WizardHarness harness;
    open(harness, path, Db::Master);
    const Page5 page(harness);
    const QStringList names{"Eastern Branch", QStringLiteral("Zürich \U0001F600"),
                            "Northern Branch"};
    QCOMPARE(entriesOf(page.List1()), names);
    const WizardSettings& settings = harness.settings();
    QCOMPARE(settings.SiteNames.mid(0, settings.SiteCount), names);
    QCOMPARE(settings.SiteShortNames.mid(0, settings.SiteCount),
             (QStringList{"East", QStringLiteral("Zü"), "North"}));
}

// The user's address is read from the first of several rows of that name; the rest must not keep
// the file locked while the user stays on the page.
void Page5Test::pickingAUserLeavesTheFileFreeForOtherWriters() {
    const QString path = dir_.filePath(QStringLiteral("names.qnd"));
    // Kept alive for the whole test, because it plays the other writer while the page is open.
    const FixtureDb db(path, MasterSite);
    db.exec(
        QStringLiteral("INSERT INTO qn_users (Name, SiteID, EmailAddress) VALUES "
                       "('Ann O''Hara', 3, 'ann@east.example'), ('Ann O''Hara', 9, NULL)"));
    WizardHarness harness;
    open(harness, path, Db::Master);
    const Page5 page(harness);
    page.chooseSite(Western);
    page.pickUser(QStringLiteral("Ann O'Hara"));
    QCOMPARE(page.Text1()->text(), QStringLiteral("ann@west.example"));

    // Written while the user is still picked on the page. If the address query were left
    // unfinished after its first row, its read lock could still be held here and block the update.
    db.exec(QStringLiteral("UPDATE qn_site SET Name = 'Harbour' WHERE SiteID = 9"));
    // Reading the row back proves that the write reached the file.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Name FROM qn_site WHERE SiteID = 9")).toString(),
             QStringLiteral("Harbour"));
}

void Page5Test::choosingASiteOffersItsUsers() {
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);

    page.chooseSite(Western);

    // Only users with SiteID 7 are offered; SYNCHQ belongs to site 1 and SYNCEAST to site 3. None
    // is preselected, so the user must be picked or typed.
    QCOMPARE(comboItems(page.Combo2()), (QStringList{"SYNCWEST", "Ann O'Hara", "Ed", "Flo"}));
    QCOMPARE(page.Combo2()->currentText(), QString());
    QCOMPARE(page.Text1()->text(), QString());
    QVERIFY(page.assignButtonsShown());

    page.chooseSite(Northern);  // a site without users
    // The four users of the site chosen before must be gone. The buttons stay shown, because a
    // user can still be typed for a site that has none.
    QCOMPARE(page.Combo2()->count(), 0);
    QVERIFY(page.assignButtonsShown());
}

void Page5Test::pickingAUserFillsTheAddressWhenItHasOne_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("address");
    QTest::newRow("address") << "SYNCWEST"
                             << "sync@west.example";
    // The apostrophe would end the text early if the name were pasted unescaped into the address
    // query.
    QTest::newRow("name with a quote") << "Ann O'Hara"
                                       << "ann@west.example";
    // Ed's row is created without an address and Flo's with an empty one. Both must be treated
    // alike: there is nothing to fill in, so what the user typed stays.
    QTest::newRow("address without a value keeps the typed one") << "Ed"
                                                                 << "typed@x.example";
    QTest::newRow("empty address keeps the typed one") << "Flo"
                                                       << "typed@x.example";
}

void Page5Test::pickingAUserFillsTheAddressWhenItHasOne() {
    QFETCH(QString, user);
    QFETCH(QString, address);
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    page.chooseSite(Western);
    retype(page.Text1(), QStringLiteral("typed@x.example"));

    page.pickUser(user);

    QCOMPARE(page.Combo2()->currentText(), user);
    QCOMPARE(page.Text1()->text(), address);
    QVERIFY(harness.prompt.messages.isEmpty());
}

void Page5Test::addRefusesAnIncompleteAssignment_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("message");
    // With both fields empty just one message may appear, the one about the address, so the
    // address is checked before the user.
    QTest::newRow("both empty: the address first") << ""
                                                   << ""
                                                   << "You must specify an email address";
    QTest::newRow("no address") << ""
                                << "SYNCWEST"
                                << "You must specify an email address";
    QTest::newRow("no user") << "a@b.example"
                             << ""
                             << "You must specify a sync user";
}

void Page5Test::addRefusesAnIncompleteAssignment() {
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, message);
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    page.chooseSite(Western);
    // The user goes in first and the address last, so the address box holds exactly what the data
    // row asks for when Add is clicked.
    page.typeUser(user);
    retype(page.Text1(), address);

    page.click("Command4");

    QCOMPARE(harness.prompt.messages.size(), 1);
    QCOMPARE(harness.prompt.messages[0].title, QStringLiteral("Required Field"));
    QCOMPARE(harness.prompt.messages[0].text, message);
    // A refused Add must store neither half of the assignment, and the boxes keep their content so
    // that the user can complete it.
    QCOMPARE(harness.settings().SiteUsers[Western], QString());
    QCOMPARE(harness.settings().SiteEmails[Western], QString());
    QCOMPARE(page.Text1()->text(), address);
    QCOMPARE(page.Combo2()->currentText(), user);
    QVERIFY(page.assignButtonsShown());
}

void Page5Test::addStoresTheAssignmentAndRedrawsTheList() {
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    page.chooseSite(Western);
    page.pickUser(QStringLiteral("Ann O'Hara"));
    retype(page.Text1(), QStringLiteral("west-sync@example.org"));

    page.click("Command4");

    const WizardSettings& settings = harness.settings();
    QCOMPARE(settings.SiteUsers[Western], QStringLiteral("Ann O'Hara"));
    QCOMPARE(settings.SiteEmails[Western], QStringLiteral("west-sync@example.org"));
    QCOMPARE(settings.SiteUsers[Eastern], QString());
    // An assigned entry reads "name (user - address)"; sites without an assignment keep the plain
    // name.
    QCOMPARE(entriesOf(page.List1()),
             (QStringList{"Eastern Branch", "Western Branch (Ann O'Hara - west-sync@example.org)",
                          "Northern Branch"}));
    QVERIFY(page.List1()->selectedItems().isEmpty());
    QCOMPARE(page.Text1()->text(), QString());
    QCOMPARE(page.Combo2()->count(), 0);
    QCOMPARE(page.Combo2()->currentText(), QString());
    QVERIFY(page.assignButtonsHidden());
    QVERIFY(harness.prompt.messages.isEmpty());
}

void Page5Test::addTakesATypedUserUnchanged() {
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    page.chooseSite(Northern);
    // The Northern site has no users, so typing is the only way to name one. The blanks at both
    // ends must survive, which is why the expected entry has a blank after the bracket and two
    // before the dash.
    page.typeUser(QStringLiteral(" Not Listed "));
    retype(page.Text1(), QStringLiteral("north@example.org"));

    page.click("Command4");

    QCOMPARE(harness.settings().SiteUsers[Northern], QStringLiteral(" Not Listed "));
    QCOMPARE(page.List1()->item(Northern)->text(),
             QStringLiteral("Northern Branch ( Not Listed  - north@example.org)"));
}

// A name typed in another letter case, or as the start of a listed name, is no pick: leaving the
// box or pressing Enter in it neither changes the name nor replaces the typed address.
void Page5Test::typedUserAndAddressStayAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leaveBy");
    // The enum is local to this function, so the test compares with the bare number: 0 is Tab,
    // anything else is Enter.
    enum { Tab, Enter };
    // Eastern's only user is SYNCEAST. An editable QComboBox completes typed text without regard
    // to case by default, so either typed form could turn into that name, and the address could
    // follow.
    QTest::newRow("other case, Tab") << QStringLiteral("synceast") << int(Tab);
    QTest::newRow("other case, Enter") << QStringLiteral("synceast") << int(Enter);
    QTest::newRow("start of a name, Tab") << QStringLiteral("SYNC") << int(Tab);
    QTest::newRow("start of a name, Enter") << QStringLiteral("SYNC") << int(Enter);
}

void Page5Test::typedUserAndAddressStayAsTyped() {
    QFETCH(QString, typed);
    QFETCH(int, leaveBy);
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    page.chooseSite(Eastern);
    retype(page.Text1(), QStringLiteral("typed@example.org"));
    // The box needs the focus first, otherwise there would be no leaving it. The later setFocus()
    // on Text1 makes the Enter rows leave the box as well.
    page.Combo2()->lineEdit()->setFocus();
    page.typeUser(typed);
    QTest::keyClick(page.Combo2()->lineEdit(), leaveBy == 0 ? Qt::Key_Tab : Qt::Key_Return);
    page.Text1()->setFocus();

    QCOMPARE(page.Combo2()->currentText(), typed);
    QCOMPARE(page.Text1()->text(), QStringLiteral("typed@example.org"));
    // Add must store the text as typed too; a check of the box alone would miss a name swapped on
    // the way to the settings.
    page.click("Command4");
    QCOMPARE(harness.settings().SiteUsers[Eastern], typed);
    QCOMPARE(harness.settings().SiteEmails[Eastern], QStringLiteral("typed@example.org"));
}

void Page5Test::choosingAnAssignedSitePrefillsIt() {
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    assignWestern(page);

    // Goes to an unassigned site first, so the values checked for Western afterwards must come
    // from the stored assignment and cannot be left over in the boxes.
    page.chooseSite(Eastern);
    QCOMPARE(page.Combo2()->currentText(), QString());
    QCOMPARE(page.Text1()->text(), QString());
    QCOMPARE(comboItems(page.Combo2()), QStringList{"SYNCEAST"});

    page.chooseSite(Western);
    QCOMPARE(page.Combo2()->currentText(), QStringLiteral("Ann O'Hara"));
    QCOMPARE(page.Text1()->text(), QStringLiteral("ann@west.example"));
    QCOMPARE(comboItems(page.Combo2()), (QStringList{"SYNCWEST", "Ann O'Hara", "Ed", "Flo"}));
    QVERIFY(page.assignButtonsShown());
}

void Page5Test::cancelLeavesTheAssignmentAndTheSiteCanBeChosenAgain() {
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    assignWestern(page);
    page.chooseSite(Western);
    // Changes the box to another user before Cancel, so the checks below can tell a dropped edit
    // from a stored one.
    page.pickUser(QStringLiteral("SYNCWEST"));

    page.click("Command5");

    QCOMPARE(harness.settings().SiteUsers[Western], QStringLiteral("Ann O'Hara"));
    QCOMPARE(harness.settings().SiteEmails[Western], QStringLiteral("ann@west.example"));
    QCOMPARE(page.Text1()->text(), QString());
    QCOMPARE(page.Combo2()->count(), 0);
    QCOMPARE(page.Combo2()->currentText(), QString());
    QVERIFY(page.assignButtonsHidden());

    page.chooseSite(Western);  // the entry is still selected; clicking it opens it again
    QVERIFY(page.assignButtonsShown());
    QCOMPARE(page.Combo2()->currentText(), QStringLiteral("Ann O'Hara"));
}

void Page5Test::nextStoresTheErrorsToAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("errorsTo");
    // An empty box is stored as the text "(none)". Anything typed is stored as it stands, without
    // trimming.
    QTest::newRow("empty") << ""
                           << "(none)";
    QTest::newRow("typed, blanks and all") << " ops@hq.example "
                                           << " ops@hq.example ";
}

void Page5Test::nextStoresTheErrorsToAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, errorsTo);
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    retype(page.Text2(), typed);

    // Moves on to page 6 although no site has an assignment, so Next does not demand one.
    page.click("Command2");

    QCOMPARE(harness.settings().ErrorsTo, errorsTo);
    QCOMPARE(harness.flow.current()->number(), 6);
}

void Page5Test::previousKeepsTheListForTheRestOfTheRun() {
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    assignWestern(page);
    const QStringList shown = entriesOf(page.List1());
    // Leaves a chosen site and half-typed text behind on purpose. The list is kept on return, but
    // the selection and both boxes must be cleared.
    page.chooseSite(Eastern);
    retype(page.Text1(), QStringLiteral("half-typed"));

    page.click("Command3");
    QCOMPARE(harness.settings().KeepSiteList, TrueFlag);
    QCOMPARE(harness.flow.current()->number(), 4);

    // While page 1 names the same database, the list and its assignments are kept.
    for (int visit = 0; visit < 2; ++visit) {
        // Comes back twice, since keeping the list for one return only would pass a single visit.
        // Each round ends with Previous, which puts the flow on page 4 again for the next call.
        harness.flow.next(4);
        QCOMPARE(entriesOf(page.List1()), shown);
        QCOMPARE(page.heading()->text(), RemoteCaption);
        QVERIFY(page.List1()->selectedItems().isEmpty());
        QCOMPARE(page.Text1()->text(), QString());
        QCOMPARE(page.Combo2()->currentText(), QString());
        QVERIFY(page.assignButtonsHidden());
        QCOMPARE(harness.settings().SiteCount, 3);
        // The stored name stays plain; the user and address belong to the displayed entry alone.
        // Otherwise a later redraw would append them a second time.
        QCOMPARE(harness.settings().SiteNames[Western], QStringLiteral("Western Branch"));
        page.click("Command3");
    }
    QVERIFY(harness.prompt.messages.isEmpty());
}

// Another database, or another database type, has other partner sites: the list follows the
// database chosen now, and no assignment of the first one carries over to it.
void Page5Test::anotherDatabaseReloadsTheListWithoutAssignments_data() {
    QTest::addColumn<bool>("otherFile");
    QTest::addColumn<int>("dbType");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("another database") << true << int(Db::Remote) << QStringList{"Head Office"};
    // Only the type changes here, so comparing paths alone is not enough to decide whether the
    // kept list still applies.
    QTest::newRow("the same file as a remote database")
        << false << int(Db::Remote) << QStringList{"Head Office"};
}

void Page5Test::anotherDatabaseReloadsTheListWithoutAssignments() {
    QFETCH(bool, otherFile);
    QFETCH(int, dbType);
    QFETCH(QStringList, entries);
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    assignWestern(page);
    page.click("Command3");

    // The changes are made after Previous, when the list has already been marked to be kept, so
    // page 5 has to notice on entry that it no longer fits.
    if (otherFile) {
        harness.settings().DatabasePath =
            databaseWith(dir_, QStringLiteral("other.qnd"), remoteSite);
    }
    harness.settings().DbType = qint16(dbType);
    harness.flow.next(4);

    QCOMPARE(entriesOf(page.List1()), entries);
    QCOMPARE(page.heading()->text(), CorporateCaption);
    QCOMPARE(harness.settings().SiteCount, 1);
    QCOMPARE(harness.settings().SiteNames[0], QStringLiteral("Head Office"));
    // Runs over the whole of SiteUsers rather than SiteCount entries. The new list has one site,
    // while Western's old assignment was at index 1, so a loop up to SiteCount would miss it.
    for (int row = 0; row < harness.settings().SiteUsers.size(); ++row) {
        QCOMPARE(harness.settings().SiteUsers[row], QString());
        QCOMPARE(harness.settings().SiteEmails[row], QString());
    }
    page.chooseSite(0);
    QCOMPARE(page.Combo2()->currentText(), QString());
    QCOMPARE(page.Text1()->text(), QString());
    QVERIFY(harness.prompt.messages.isEmpty());
}

void Page5Test::returnFromPage6ReloadsPlainNamesAndKeepsAssignments() {
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    assignWestern(page);
    page.chooseSite(Western);
    const QStringList users = comboItems(page.Combo2());
    page.click("Command2");

    // Going back from page 6 differs from returning through page 4: the names are read again and
    // shown plain, while the assignments remain in the settings.
    harness.click(6, QStringLiteral("Command3"));

    QCOMPARE(harness.flow.current()->number(), 5);
    QCOMPARE(entriesOf(page.List1()),
             (QStringList{"Eastern Branch", "Western Branch", "Northern Branch"}));
    QVERIFY(page.List1()->selectedItems().isEmpty());
    QCOMPARE(comboItems(page.Combo2()), users);  // the users stay, the typed text goes
    QCOMPARE(page.Combo2()->currentText(), QString());
    QCOMPARE(page.Text1()->text(), QString());
    QVERIFY(page.assignButtonsHidden());
    QCOMPARE(harness.settings().SiteUsers[Western], QStringLiteral("Ann O'Hara"));
    // Although the entry no longer shows it, the assignment is still used to prefill the boxes.
    page.chooseSite(Western);
    QCOMPARE(page.Text1()->text(), QStringLiteral("ann@west.example"));

    // The next Add, of another site, shows the assignment made before the reload as well.
    page.click("Command5");
    page.chooseSite(Eastern);
    page.pickUser(QStringLiteral("SYNCEAST"));
    page.click("Command4");
    QCOMPARE(entriesOf(page.List1()),
             (QStringList{"Eastern Branch (SYNCEAST - sync@east.example)",
                          "Western Branch (Ann O'Hara - ann@west.example)", "Northern Branch"}));
    QVERIFY(page.List1()->selectedItems().isEmpty());
}

void Page5Test::listsAndStoresEveryOneOfManySites() {
    constexpr int SiteCount = 20000;
    // The sites get SiteID 2 to 20001, so row n holds SiteID n + 2 and the last row, 19999, holds
    // 20001. The single user LAST belongs to that site.
    const QString rows =
        manySitesSql(2, SiteCount + 1) + usersSql({{QStringLiteral("LAST"), SiteCount + 1}});
    WizardHarness harness;
    open(harness, databaseWith(dir_, QStringLiteral("many.qnd"), rows), Db::Master);
    const Page5 page(harness);
    const WizardSettings& settings = harness.settings();

    QCOMPARE(page.List1()->count(), SiteCount);
    QCOMPARE(settings.SiteCount, SiteCount);
    QCOMPARE(settings.SiteListCount, SiteCount);
    const int last = SiteCount - 1;
    QCOMPARE(settings.SiteIds[last], SiteCount + 1);
    QCOMPARE(settings.SiteShortNames[last], QStringLiteral("S%1").arg(SiteCount + 1));

    page.chooseSite(last);
    page.pickUser(QStringLiteral("LAST"));
    // LAST has no address in the fixture, so the pick fills in nothing and Add would refuse the
    // assignment without this line.
    retype(page.Text1(), QStringLiteral("last@example.org"));
    page.click("Command4");

    QCOMPARE(settings.SiteUsers[last], QStringLiteral("LAST"));
    QCOMPARE(page.List1()->count(), SiteCount);
    QCOMPARE(page.List1()->item(last)->text(),
             QStringLiteral("Site %1 (LAST - last@example.org)").arg(SiteCount + 1));
}

void Page5Test::databaseFailureOnSiteChoiceIsShown() {
    WizardHarness harness;
    openMaster(harness);
    const Page5 page(harness);
    // The list is already loaded, so the file is missed only when the choice of a site asks for
    // its users. Windows generally refuses to remove a file that is still open, so there this step
    // also needs the page to have closed the database.
    QVERIFY(QFile::remove(harness.settings().DatabasePath));

    page.chooseSite(Western);

    QCOMPARE(harness.prompt.messages.size(), 1);
    QCOMPARE(harness.prompt.messages[0].title, QStringLiteral("Vantrel Setup for EMail"));
    // The wording is left open; the test requires only that the message says something.
    QVERIFY(!harness.prompt.messages[0].text.isEmpty());
    QVERIFY(page.assignButtonsHidden());
    QCOMPARE(harness.flow.current()->number(), 5);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots. The .moc include
// below it is required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(Page5Test)
#include "test_page5.moc"
