// The network setup page: its controls, the engine command line built on every arrival, the
// sync folder's default, and the drive and folder lists that choose it.
#include <QAbstractItemView>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "Layout.h"
#include "WizardHarness.h"
#include "support/ShellHelpers.h"
#include "wizard/DriveList.h"
#include "wizard/FolderList.h"

namespace {

using Prepare = std::function<void(WizardSettings&)>;

// The wizard on page 4, reached past the checks of the pages before, with the settings that
// `prepare` makes before page 4 first becomes active.
struct OnPage4 {
    // prepare has to run between start() and next(3), because the arrival on page 4 reads the
    // settings to build the command line and the default folder. next(3) skips the Next buttons of
    // the pages before, so their fragments stay empty unless prepare sets them. An empty function
    // is skipped, as calling one would throw.
    explicit OnPage4(const Prepare& prepare = {}) {
        harness.flow.start();
        if (prepare) {
            prepare(harness.settings());
        }
        harness.flow.next(3);
    }

    DriveList* Drive1() const { return harness.control<DriveList>(4, QStringLiteral("Drive1")); }
    FolderList* Dir1() const { return harness.control<FolderList>(4, QStringLiteral("Dir1")); }
    WizardSettings& settings() { return harness.settings(); }

    // Leaves the page and comes back, which runs the activation step again.
    void comeBack() {
        // Goes back with Previous but returns through the flow, not with page 3's Next, so page 3
        // stores nothing on the way and settings changed by a test survive.
        harness.click(4, QStringLiteral("Command3"));
        harness.flow.next(3);
    }

    // Looks for an exact match on the path kept with each row, not on the visible text, which for
    // most rows is just the folder's name. Paths must be absolute and use forward slashes, as in()
    // makes them. Returns null when no row matches.
    QListWidgetItem* entry(const QString& path) const {
        for (int row = 0; row < Dir1()->count(); ++row) {
            if (Dir1()->item(row)->data(FolderList::PathRole).toString() == path) {
                return Dir1()->item(row);
            }
        }
        return nullptr;
    }

    void doubleClick(const QString& path) const {
        QListWidgetItem* item = entry(path);
        QVERIFY2(item, qPrintable(path));
        // The item must be scrolled into view first: its rectangle is given in viewport
        // coordinates, and a row outside the visible part would put the click where the list can't
        // receive it.
        Dir1()->scrollToItem(item);
        // A double-click comes after the click of its first press.
        const QPoint centre = Dir1()->visualItemRect(item).center();
        // The events go to the viewport because that child widget, not the list itself, receives
        // the mouse in a Qt item view.
        QTest::mouseClick(Dir1()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(Dir1()->viewport(), Qt::LeftButton, {}, centre);
    }

    QStringList entryPaths() const {
        QStringList paths;
        for (int row = 0; row < Dir1()->count(); ++row) {
            paths << Dir1()->item(row)->data(FolderList::PathRole).toString();
        }
        return paths;
    }

    WizardHarness harness;
};

// The folders from the root down to `folder`, found by climbing from it.
QStringList ancestry(const QString& folder) {
    QStringList chain;
    QDir dir(folder);
    // The body runs before the first climb, so the folder itself is included, and prepending puts
    // the root first. For "/a/b" the chain is "/", "/a", "/a/b". cdUp() returns false at the root
    // and ends the loop.
    do {
        chain.prepend(dir.absolutePath());
    } while (dir.cdUp());
    return chain;
}

}  // namespace

class Page4Test : public QObject {
    Q_OBJECT

private:
    // One tree serves the whole test object and is removed with it. init() runs again before each
    // test and data row and puts back whatever folder an earlier test deleted.
    QTemporaryDir tree_;
    // Kept so that cleanup() can leave the tree; some systems refuse to remove a folder that is a
    // process's working folder.
    QString previousWorkingFolder_;
    QString working_;  // beta, the working folder while a test runs

    QString in(const QString& name) const { return working_ + QLatin1Char('/') + name; }

private slots:
    // The working folder is alpha/beta of a fresh tree, with three subfolders, a hidden one and
    // a file.
    void init() {
        QVERIFY(tree_.isValid());
        QDir root(tree_.path());
        // mkpath() also creates the parents and succeeds for folders that already exist, so
        // repeating it is harmless. The names mix upper and lower case to test sorting, ".hidden"
        // must not be listed, and "alpha/other" gives beta a sibling.
        for (const char* sub : {"alpha/beta/Zeta", "alpha/beta/Alpha", "alpha/beta/mid",
                                "alpha/beta/.hidden", "alpha/other"}) {
            QVERIFY(root.mkpath(QString::fromLatin1(sub)));
        }
        // A plain file beside the subfolders shows that the list holds folders only.
        QFile file(root.filePath(QStringLiteral("alpha/beta/notes.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Must be read before setCurrent() changes it, or cleanup() would return to the test tree.
        previousWorkingFolder_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("alpha/beta"))));
        // Read back instead of joined from tree_.path(): where the temporary folder lies behind a
        // symbolic link, the system may report another spelling, and the paths in the list are
        // compared as exact strings.
        working_ = QDir::currentPath();
    }
    // Qt Test calls this after each test function, also after a failed one, so the working folder
    // is restored in either case.
    void cleanup() { QDir::setCurrent(previousWorkingFolder_); }

    void controlsAreDeclared_data() {
        const QString page = QStringLiteral("QNSyncSetup4");
        addPlacementRows({
            {"Label2(0)", "QLabel", page, "Directory where sync files should be stored (SyncPath)"},
            {"Drive1", "DriveList", page, ""},
            {"Label2(1)", "QLabel", page, "Folder where sync files should be stored (SyncPath)"},
            {"Dir1", "FolderList", page, ""},
            {"Text1", "QLineEdit", page, "", false},
            {"Command3", "QPushButton", page, "<< Previous"},
            {"Command2", "QPushButton", page, "Next >>"},
            {"Command1", "QPushButton", page, "Exit"},
        });
    }
    void controlsAreDeclared() {
        QFETCH(Placed, control);
        OnPage4 wizard;
        verifyPlaced(wizard.harness.page(4), control);
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("fields");  // db, user, interval, exit, hours, days,
                                                  // minutes, wait
        QTest::addColumn<QString>("commandArgs");
        QTest::newRow("the full example")
            << QStringList{"C:\\DATA\\SITE1.QND", "SALES1",      "1h",   "/exit", "/hours=8,12,17",
                           "/days=Mon,Wed,Fri",   "/minutes=30", "/wait"}
            << "/db=C:\\DATA\\SITE1.QND /user=SALES1 /interval=1h /exit /hours=8,12,17 "
               "/days=Mon,Wed,Fri /minutes=30 /wait";
        // Empty fragments vanish together with their blank: the line has one space between
        // "/interval=1h" and "/minutes=0", with no gap for the exit, hours and days left out.
        QTest::newRow("first pass, nothing chosen")
            << QStringList{"C:\\DATA\\SITE1.QND", "SALES1", "1h", "", "", "", "/minutes=0", ""}
            << "/db=C:\\DATA\\SITE1.QND /user=SALES1 /interval=1h /minutes=0";
        // Three parts are written regardless: "/db=" and "/user=" even without a value, and the
        // minutes, which fall back to 0. The interval's prefix is dropped when the interval is
        // empty.
        QTest::newRow("everything empty")
            << QStringList{"", "", "", "", "", "", "", ""} << "/db= /user= /minutes=0";
        QTest::newRow("empty minutes still written")
            << QStringList{"a.qnd", "U", "2d", "/exit", "", "/days=Sun", "", "/wait"}
            << "/db=a.qnd /user=U /interval=2d /exit /days=Sun /minutes=0 /wait";
        // The days are chosen on page 2 and the hours on page 3, yet the line puts the hours
        // first. The order is fixed by the line, not by the pages.
        QTest::newRow("hours before days")
            << QStringList{"a.qnd", "U", "", "", "/hours=0", "/days=Sat", "/minutes=45", ""}
            << "/db=a.qnd /user=U /hours=0 /days=Sat /minutes=45";
        // Values are joined without quoting, so blanks inside them remain: " 1 2h" becomes
        // "/interval= 1 2h", with a space right after the equals sign.
        QTest::newRow("values with blanks, unquoted")
            << QStringList{"C:\\Program Files\\quintra\\data\\my site.qnd",
                           "Tom Baker",
                           " 1 2h",
                           "",
                           "",
                           "",
                           "/minutes=15",
                           ""}
            << "/db=C:\\Program Files\\quintra\\data\\my site.qnd /user=Tom Baker "
               "/interval= 1 2h /minutes=15";
        // Quotes the user typed are neither removed nor doubled, and an apostrophe passes through
        // unchanged.
        QTest::newRow("quotes pass as they stand")
            << QStringList{"\"C:\\x.qnd\"", "O'Hara", "5m", "", "", "", "/minutes=0", ""}
            << "/db=\"C:\\x.qnd\" /user=O'Hara /interval=5m /minutes=0";
    }
    void commandLine() {
        QFETCH(QStringList, fields);
        QFETCH(QString, commandArgs);
        // The lambda can capture the row by reference because the constructor calls it before
        // returning. The eight fields are set directly, which allows combinations the earlier
        // pages would refuse, such as an empty interval.
        OnPage4 wizard([&](WizardSettings& settings) {
            settings.DatabasePath = fields[0];
            settings.SyncUser = fields[1];
            settings.IntervalSwitch = fields[2];
            settings.ExitSwitch = fields[3];
            settings.HoursSwitch = fields[4];
            settings.DaysSwitch = fields[5];
            settings.MinutesSwitch = fields[6];
            settings.WaitSwitch = fields[7];
        });
        QCOMPARE(wizard.settings().CommandArgs, commandArgs);
        // The stored line and the one in the text field are compared separately, since one could
        // be refreshed without the other.
        QCOMPARE(wizard.harness.control<QLineEdit>(4, QStringLiteral("Text1"))->text(),
                 commandArgs);
    }

    // Pages 2 and 3 feed the line; a return after changing them builds it afresh.
    void returnRebuildsTheLineFromThePagesBefore() {
        OnPage4 wizard([](WizardSettings& settings) {
            settings.DatabasePath = QStringLiteral("site.qnd");
            settings.SyncUser = QStringLiteral("SYNC");
        });
        // There is no interval yet: page 2 was passed without its Next button, so it stored no
        // fragment. The minutes come from the fallback of the line itself.
        QCOMPARE(wizard.settings().CommandArgs,
                 QStringLiteral("/db=site.qnd /user=SYNC /minutes=0"));
        wizard.harness.click(4, QStringLiteral("Command3"));
        wizard.harness.click(3, QStringLiteral("Command3"));
        // Page 2's Next stores its default interval as "1h", which is how "/interval=1h" gets into
        // the second line.
        wizard.harness.click(2, QStringLiteral("Command2"));
        auto* hour = wizard.harness.control<QAbstractButton>(3, QStringLiteral("Check2(17)"));
        // Half the box's height in from the left edge lands on the tick mark. The middle of a wide
        // box can lie beyond its caption, where a check box ignores the click.
        QTest::mouseClick(hour, Qt::LeftButton, {}, QPoint(hour->height() / 2, hour->height() / 2));
        wizard.harness.click(3, QStringLiteral("Command2"));

        QCOMPARE(wizard.harness.flow.current(), wizard.harness.page(4));
        QCOMPARE(wizard.settings().CommandArgs,
                 QStringLiteral("/db=site.qnd /user=SYNC /interval=1h /hours=17 /minutes=0"));
    }

    void syncPathDefault_data() {
        // The version decides only how a default is written, and the preset decides whether one is
        // needed; the four rows cover both choices together.
        QTest::addColumn<int>("appVersion");
        QTest::addColumn<QString>("preset");
        QTest::newRow("version 5, empty") << 5 << "";
        QTest::newRow("version 4, empty") << 4 << "";
        QTest::newRow("version 5, already set") << 5 << "\\\\server\\sync";
        QTest::newRow("version 4, already set") << 4 << "\\\\server\\sync";
    }
    void syncPathDefault() {
        QFETCH(int, appVersion);
        QFETCH(QString, preset);
        OnPage4 wizard([&](WizardSettings& settings) {
            settings.AppVersion = qint16(appVersion);
            settings.SyncPath = preset;
        });
        const QString folder = QDir::toNativeSeparators(working_);
        // A preset wins over everything. Without one, version 4 expects the short form of the
        // working folder and version 5 its full native path.
        const QString expected = !preset.isEmpty() ? preset
                                 : appVersion == 4 ? GetShortPath(folder)
                                                   : folder;
        // The folder list opens on the working folder even when SyncPath was preset to some other
        // place, so the two may differ on arrival.
        QCOMPARE(wizard.Dir1()->path(), working_);
        QCOMPARE(wizard.settings().SyncPath, expected);
        // Guards the comparison above: had GetShortPath() returned nothing, an empty SyncPath
        // would have matched it.
        QVERIFY(!expected.isEmpty());

        // A later arrival keeps whatever is set, even after the version changed.
        wizard.settings().AppVersion = qint16(9 - appVersion);
        // 9 - appVersion swaps the two versions, 4 to 5 and 5 to 4. If the default were worked out
        // again on this arrival, it would come out in the other form.
        wizard.comeBack();
        QCOMPARE(wizard.settings().SyncPath, expected);
    }

    void listShowsAncestorsThenSubfolders() {
        OnPage4 wizard;
        const QStringList chain = ancestry(working_);
        // The order ignores case: a case-sensitive sort would put "Zeta" before "mid". The hidden
        // folder and notes.txt are missing because the list must not show them.
        const QStringList subfolders = {in("Alpha"), in("mid"), in("Zeta")};
        QCOMPARE(wizard.entryPaths(), chain + subfolders);
        for (int row = 0; row < wizard.Dir1()->count(); ++row) {
            // The level rises by one per ancestor and then stays level for the subfolders. With a
            // chain of 5, rows 0 to 4 have levels 0 to 4, and the three subfolders in rows 5 to 7
            // all have level 5.
            QCOMPARE(wizard.Dir1()->item(row)->data(FolderList::LevelRole).toInt(),
                     std::min(row, int(chain.size())));
        }
        // The selected row is the open folder, the last one of the chain, just above its
        // subfolders.
        QCOMPARE(wizard.Dir1()->currentRow(), int(chain.size()) - 1);
        // The root has no name of its own, so its row shows the path; the row for beta shows only
        // the last part.
        QCOMPARE(wizard.Dir1()->item(0)->text(), QDir::toNativeSeparators(QDir::rootPath()));
        QCOMPARE(wizard.Dir1()->item(int(chain.size()) - 1)->text(), QStringLiteral("beta"));
        // Open folders, the ancestors and the current one, share one icon; subfolders another.
        const auto iconOf = [&](int row) { return wizard.Dir1()->item(row)->icon(); };
        QVERIFY(!iconOf(0).isNull() && !iconOf(int(chain.size())).isNull());
        // Copies of one icon share a cache key, so equal keys mean the same icon. Row 0 stands for
        // the open folders and row chain.size(), the first subfolder, for the closed ones.
        QVERIFY(iconOf(0).cacheKey() != iconOf(int(chain.size())).cacheKey());
        for (int row = 1; row < wizard.Dir1()->count(); ++row) {
            QCOMPARE(iconOf(row).cacheKey(),
                     iconOf(row < chain.size() ? 0 : int(chain.size())).cacheKey());
        }
    }

    void openingFoldersMovesTheListAndSetsSyncPath_data() {
        QTest::addColumn<int>("appVersion");
        QTest::newRow("version 5") << 5;
        QTest::newRow("version 4") << 4;
    }
    void openingFoldersMovesTheListAndSetsSyncPath() {
        QFETCH(int, appVersion);
        // SyncPath starts with a value of its own, so the arrival sets no default and any change
        // seen later comes from opening a folder.
        OnPage4 wizard([&](WizardSettings& settings) {
            settings.AppVersion = qint16(appVersion);
            settings.SyncPath = QStringLiteral("earlier");
        });
        // Gives the form in which a chosen folder must be stored, by the same version rule as the
        // default: short for version 4, native for version 5.
        auto stored = [&](const QString& path) {
            const QString native = QDir::toNativeSeparators(path);
            return appVersion == 4 ? GetShortPath(native) : native;
        };

        wizard.doubleClick(in("mid"));
        QCOMPARE(wizard.Dir1()->path(), in("mid"));
        // "mid" has no subfolders, so the list is its chain alone and "mid" is both the last row
        // and the current one. The keyboard steps below count from there.
        QCOMPARE(wizard.entryPaths(), ancestry(in("mid")));
        QCOMPARE(wizard.settings().SyncPath, stored(in("mid")));

        // Up to the grandparent with the keyboard: two rows up, then Enter.
        QTest::keyClick(wizard.Dir1(), Qt::Key_Up);
        QTest::keyClick(wizard.Dir1(), Qt::Key_Up);
        QTest::keyClick(wizard.Dir1(), Qt::Key_Return);
        // The two steps up go from mid to beta and then to alpha, the parent of the working
        // folder. Moving the selection opens nothing; Enter does.
        const QString alpha = QFileInfo(working_).path();
        QCOMPARE(wizard.Dir1()->path(), alpha);
        // Seen from alpha, beta is no longer an ancestor but an ordinary subfolder, listed before
        // "other".
        const QStringList alphaSubfolders = {working_, alpha + "/other"};
        QCOMPARE(wizard.entryPaths(), ancestry(alpha) + alphaSubfolders);
        QCOMPARE(wizard.settings().SyncPath, stored(alpha));

        wizard.comeBack();
        QCOMPARE(wizard.settings().SyncPath, stored(alpha));
        QVERIFY(wizard.harness.prompt.messages.isEmpty());
    }

    void unreadableFolderKeepsTheListWhereItWas() {
        OnPage4 wizard([](WizardSettings& settings) { settings.AppVersion = 5; });
        const QStringList before = wizard.entryPaths();
        // Deleted only after the list was filled, so the row is still there to be double-clicked
        // while its folder is gone. init() makes it again for the next test.
        QVERIFY(QDir(in("Zeta")).removeRecursively());

        wizard.doubleClick(in("Zeta"));

        QCOMPARE(wizard.harness.prompt.messages.size(), 1);
        QCOMPARE(wizard.harness.prompt.messages[0].title,
                 QStringLiteral("Vantrel Setup for Network"));
        QVERIFY(
            wizard.harness.prompt.messages[0].text.contains(QDir::toNativeSeparators(in("Zeta"))));
        // Path, rows and SyncPath are checked one by one, since a refused folder must leave none
        // of them half changed.
        QCOMPARE(wizard.Dir1()->path(), working_);
        QCOMPARE(wizard.entryPaths(), before);
        QCOMPARE(wizard.settings().SyncPath, QDir::toNativeSeparators(working_));
    }

    // A drive that cannot be read (a volume gone since the list was made) is refused: the list
    // goes back to the drive the folder list shows, and the folder and SyncPath stay.
    void unreadableDriveKeepsTheDriveAndFolderShown() {
        OnPage4 wizard([](WizardSettings& settings) { settings.AppVersion = 5; });
        DriveList* drives = wizard.Drive1();
        const int shown = drives->currentIndex();
        // A path that was never created stands in for a lost volume, so the test needs no real
        // drive to disappear.
        const QString gone = in("gone-volume");
        drives->addItem(gone, gone);
        // Picks the entry through the popup as a user would. QComboBox emits activated() for such
        // a pick but not for a plain setCurrentIndex() call on the box.
        drives->showPopup();
        drives->view()->setCurrentIndex(drives->model()->index(drives->count() - 1, 0));
        QTest::keyClick(drives->view(), Qt::Key_Return);

        QCOMPARE(wizard.harness.prompt.messages.size(), 1);
        QVERIFY2(wizard.harness.prompt.messages[0].text.contains(QDir::toNativeSeparators(gone)),
                 qPrintable(wizard.harness.prompt.messages[0].text));
        // The combo box has already moved to the new entry when the drive turns out to be
        // unreadable, so the old index must be put back actively.
        QCOMPARE(drives->currentIndex(), shown);
        QCOMPARE(wizard.Dir1()->path(), working_);
        QCOMPARE(wizard.settings().SyncPath, QDir::toNativeSeparators(working_));
    }

    void driveListShowsTheVolumes() {
        OnPage4 wizard;
        DriveList* drives = wizard.Drive1();
        QVERIFY(drives->count() >= 1);
        QCOMPARE(drives->itemData(0, DriveList::RootRole).toString(), QDir::rootPath());
        // The drive shown is the volume that holds the working folder. That need not be the first
        // entry, as the temporary folder may lie on a mounted volume of its own.
        QCOMPARE(drives->drive(), QStorageInfo(working_).rootPath());
        for (int i = 0; i < drives->count(); ++i) {
            QVERIFY(QFileInfo(drives->itemData(i, DriveList::RootRole).toString()).isDir());
        }
    }

    // The drive already shown is no drive change: the folder and SyncPath stay where they are.
    void pickingTheDriveShownKeepsTheFolder() {
        OnPage4 wizard([](WizardSettings& settings) { settings.AppVersion = 5; });
        DriveList* drives = wizard.Drive1();
        const int shown = drives->currentIndex();
        drives->showPopup();
        // The entry that is already current is chosen again. Treating this as a change would throw
        // the folder list back to the drive's root and lose the working folder.
        drives->view()->setCurrentIndex(drives->model()->index(shown, 0));
        QTest::keyClick(drives->view(), Qt::Key_Return);

        QCOMPARE(drives->currentIndex(), shown);
        QCOMPARE(wizard.Dir1()->path(), working_);
        QCOMPARE(wizard.settings().SyncPath, QDir::toNativeSeparators(working_));
        QVERIFY(wizard.harness.prompt.messages.isEmpty());
    }

    void pickingAnotherDriveMovesTheListToItsRoot() {
        OnPage4 wizard([](WizardSettings& settings) { settings.AppVersion = 5; });
        DriveList* drives = wizard.Drive1();
        int other = -1;
        // Takes the first entry that isn't current; the condition on other ends the loop once one
        // is found, and -1 means there is none.
        for (int i = 0; i < drives->count() && other < 0; ++i) {
            if (i != drives->currentIndex()) {
                other = i;
            }
        }
        if (other < 0) {
            QSKIP("this machine shows a single drive");
        }
        // Read before the pick, so the expected root does not depend on what the pick does to the
        // list.
        const QString root = drives->itemData(other, DriveList::RootRole).toString();
        drives->showPopup();
        drives->view()->setCurrentIndex(drives->model()->index(other, 0));
        QTest::keyClick(drives->view(), Qt::Key_Return);

        QCOMPARE(drives->drive(), root);
        QCOMPARE(wizard.Dir1()->path(), root);
        QCOMPARE(wizard.settings().SyncPath, QDir::toNativeSeparators(root));
        QVERIFY(wizard.harness.prompt.messages.isEmpty());
    }

    // Arrowing through the closed drive list picks each drive it passes; coming back to the
    // drive the user had shows the folder last shown there, and SyncPath follows it back.
    void arrowingPastADriveAndBackKeepsTheFolder() {
        OnPage4 wizard([](WizardSettings& settings) { settings.AppVersion = 5; });
        DriveList* drives = wizard.Drive1();
        if (drives->count() < 2) {
            QSKIP("this machine shows a single drive");
        }
        // Moves away from the folder shown on arrival, so that coming back to "mid" proves the
        // last folder was remembered, not the drive's root or the working folder.
        wizard.doubleClick(in("mid"));
        QCOMPARE(wizard.Dir1()->path(), in("mid"));
        // On the last entry Down would go nowhere, so the direction is reversed there. With two
        // drives and the second one shown, the test goes Up and then Down.
        const bool last = drives->currentIndex() == drives->count() - 1;
        const Qt::Key away = last ? Qt::Key_Up : Qt::Key_Down;
        const Qt::Key back = last ? Qt::Key_Down : Qt::Key_Up;
        const int shown = drives->currentIndex();
        drives->setFocus(Qt::TabFocusReason);

        QTest::keyClick(drives, away);
        QVERIFY(drives->currentIndex() != shown);
        // A drive not visited before opens at its root; only the return below has a remembered
        // folder to go to.
        QCOMPARE(wizard.Dir1()->path(), drives->drive());
        QTest::keyClick(drives, back);
        QCOMPARE(drives->currentIndex(), shown);
        QCOMPARE(wizard.Dir1()->path(), in("mid"));
        // SyncPath must follow the list back. Otherwise it would keep the root of the drive that
        // was merely passed over.
        QCOMPARE(wizard.settings().SyncPath, QDir::toNativeSeparators(in("mid")));
        QVERIFY(wizard.harness.prompt.messages.isEmpty());
    }
};

QTEST_MAIN(Page4Test)
#include "test_page4.moc"
