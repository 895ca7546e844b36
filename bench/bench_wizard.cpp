// The wizard where its work grows or a user waits: start-up to page 1, page 5 with many remote
// sites, page 6 on a master with many remote sites (its prefill alone, and its whole arrival and
// return by e-mail), and Finish's reset of many site rows, each
// run interleaved with a baseline of the bare toolkit or the plain SQL doing the same
// (BenchSupport.h).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QSqlRecord>
#include <QStringTokenizer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BenchSupport.h"
#include "HeapCount.h"
#include "StartupWatch.h"
#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"
#include "pages/WizardPages.h"
#include "steps/CompletionSteps.h"
#include "support/LastSyncReset.h"
#include "tests/support/SiteSql.h"
#include "wizard/Controls.h"
#include "wizard/WizardFlow.h"

namespace {

const QString SyncUser = QStringLiteral("Bench User");
constexpr double BaselineStamp = 36954.43819;  // the program's own is the time of its write

bench::SiteFile masterWithRemoteSites(int sites) {
    return bench::SiteFile([sites](QSqlDatabase& db) {
        bench::run(db, sitesSql({HeadOffice}));
        bench::run(db, manySitesSql(2, sites + 1, QStringLiteral("40000.5 + i")));
        bench::run(db,
                   QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, Time_Stamp) "
                                  "VALUES (?, 1, ?, 0)"),
                   {SyncUser, QStringLiteral("[Sync]\r\nUseEMail=0\r\n[End]\r\n")});
    });
}

// Where the programs started draw their lowest text: the bare dialog's one label near its top,
// page 1's navigation buttons at its foot (4,200 to 4,695 of 4,740 twips).
constexpr bench::StartupWatch::Controls BareDialogLabel{0.02, 0.08};
constexpr bench::StartupWatch::Controls Page1Buttons{0.9, 0.98};

// A start-up case: `program` against a bare dialog with one label, each painted once its lowest
// controls are drawn.
void startToPainted(benchmark::State& state, const bench::Goal& goal, const QString& program) {
    try {
        bench::StartupWatch watch;
        bench::runPair(
            state, goal,
            {[&] { watch.timeToPainted(QStringLiteral(QNSYNC_BARE_DIALOG), BareDialogLabel); },
             [&] { watch.timeToPainted(program, Page1Buttons); },
             {},
             [&] { return watch.peakMemory(); }});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void BM_StartToPage1Painted(benchmark::State& state) {
    // QNSYNC_BENCH_WIZARD names another build of the wizard to start in its place, so that two
    // builds can be set against the same bare dialog.
    startToPainted(state, {"start-up to page 1 painted", 1.05, 1.1},
                   qEnvironmentVariable("QNSYNC_BENCH_WIZARD", QStringLiteral(QNSYNC_WIZARD)));
}

// Page 1's own controls, built and painted by the flow with nothing else of the wizard's start:
// the floor under the row above. Its time holds no goal of its own; its peak memory holds the
// start-up's.
void BM_StartPage1AlonePainted(benchmark::State& state) {
    startToPainted(state, {"start-up, page 1 alone", 0.0, 1.1}, QStringLiteral(QNSYNC_PAGE1_ALONE));
}

// What listing the remote sites costs at the least: the query read by column number into a
// plain list, which then lays itself out.
void rawSitesByColumn(const QString& path, QListWidget& list) {
    bench::withConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery query =
            bench::run(db, QStringLiteral("Select * From qn_site Where StartingID <> 1"));
        const QSqlRecord record = query.record();
        const int idColumn = record.indexOf(QStringLiteral("SiteID"));
        const int nameColumn = record.indexOf(QStringLiteral("Name"));
        const int shortColumn = record.indexOf(QStringLiteral("ShortName"));
        QVector<qint32> ids;
        QStringList names;
        QStringList shortNames;
        while (query.next()) {
            ids << query.value(idColumn).toInt();
            names << query.value(nameColumn).toString();
            shortNames << query.value(shortColumn).toString();
        }
        list.addItems(names);
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(shortNames);
    });
    QApplication::processEvents();
}

// Where the heap of page 5's first load is measured: a fresh process of this executable.
const char* const FirstLoadOption = "--page5-first-load";

// The peak heap of one first load of `sites` remote sites in a fresh process: page 5's
// (`plain` false) or the plain list's.
double firstLoadHeap(const QString& path, int sites, bool plain) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(FirstLoadOption), path, QString::number(sites),
                 plain ? QStringLiteral("plain") : QStringLiteral("page")});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        throw std::runtime_error("the first load in a process of its own failed");
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

void BM_Page5Activation(benchmark::State& state) {
    const bench::SiteFile site = masterWithRemoteSites(int(state.range(0)));
    QNSyncWinzardMod module;
    module.Settings.DatabasePath = site.path();
    module.Settings.DbType = Db::Master;
    module.Settings.SyncVia = Via::EMail;
    bench::SilentPrompt prompt;
    WizardFlow flow(module, prompt, wizardPages(), [] {});
    flow.start();
    flow.next(4);  // makes page 5 and shows it once
    WizardPage* page = flow.current();
    auto* list = page->findChild<QListWidget*>(QStringLiteral("List1"));
    // The plain list stands where page 5's list stands, with its size, font and layout mode.
    QListWidget plain(page);
    plain.setGeometry(list->geometry());
    plain.setFont(list->font());
    plain.setUniformItemSizes(list->uniformItemSizes());
    plain.show();
    // Each list is checked right after it was filled: the reset empties both before a run.
    bool complete = true;
    const bench::Goal goal{
        .name = "page 5 activation", .timeLimit = 1.3, .reportedFrom = bench::BeyondSites};
    bench::runPair(state, goal,
                   {[&] {
                        rawSitesByColumn(site.path(), plain);
                        complete = complete && plain.count() == state.range(0);
                    },
                    [&] {
                        page->runActivation();
                        module.releaseHandles();
                        QApplication::processEvents();
                        complete = complete && list->count() == state.range(0);
                    },
                    [&] {
                        list->clear();
                        plain.clear();
                        QApplication::processEvents();
                    }});
    if (!complete) {
        state.SkipWithError("a list did not hold every remote site");
    }
}

// Page 5 on a master reached by e-mail, in a flow of its own, its site list loaded.
struct Page5OnMaster {
    QNSyncWinzardMod module;
    bench::SilentPrompt prompt;
    WizardFlow flow{module, prompt, wizardPages(), [] {}};
    WizardPage* page = nullptr;

    explicit Page5OnMaster(const QString& path) {
        module.Settings.DatabasePath = path;
        module.Settings.DbType = Db::Master;
        module.Settings.SyncVia = Via::EMail;
        flow.start();
        flow.next(4);  // makes page 5 and loads its list
        module.releaseHandles();
        page = flow.current();
    }
    template <class Control>
    Control* control(const char* name) const {
        return page->findChild<Control*>(QString::fromLatin1(name));
    }
    // Chooses the site of `row` as a click does, and fills in its user and address.
    void choose(int row) {
        control<QListWidget>("List1")->setCurrentRow(row);
        module.releaseHandles();
        control<QLineEdit>("Text1")->setText(QStringLiteral("user%1@branch.example").arg(row + 2));
        control<QComboBox>("Combo2")->setEditText(QStringLiteral("User %1").arg(row + 2));
    }
};

// Page 5's Add of one assignment to a list of `sites` remote sites, beside the same work done
// plainly on a second page 5: the one entry's text changed and left unselected with the
// focus, the address and user boxes emptied, Add and Cancel hidden. Each run assigns a site that
// was not assigned before, chosen untimed as a user would click it.
void BM_Page5Add(benchmark::State& state) {
    const int sites = int(state.range(0));
    const bench::SiteFile site = masterWithRemoteSites(sites);
    Page5OnMaster wizard(site.path());
    Page5OnMaster plain(site.path());
    QApplication::processEvents();
    int row = -1;
    const auto entry = [&] {
        return QStringLiteral("Site %1 (User %1 - user%1@branch.example)").arg(row + 2);
    };
    bool complete = true;
    const bench::Goal goal{
        .name = "page 5 Add", .timeLimit = 1.3, .reportedFrom = bench::BeyondSites};
    bench::runPair(state, goal,
                   {[&] {
                        auto* list = plain.control<QListWidget>("List1");
                        list->item(row)->setText(entry());
                        {
                            const QSignalBlocker quiet(list);  // no step of its own to run
                            list->clearSelection();
                        }
                        list->setFocus();
                        plain.control<QLineEdit>("Text1")->clear();
                        plain.control<QComboBox>("Combo2")->clear();
                        plain.control<QWidget>("Command4")->hide();
                        plain.control<QWidget>("Command5")->hide();
                        QApplication::processEvents();
                    },
                    [&] {
                        wizard.control<QAbstractButton>("Command4")->click();
                        QApplication::processEvents();
                        const auto* list = wizard.control<QListWidget>("List1");
                        complete = complete && list->item(row)->text() == entry() &&
                                   list->count() == sites;
                    },
                    [&] {
                        row = (row + 7919) % sites;  // a prime step reaches every row once
                        wizard.choose(row);
                        plain.choose(row);
                        QApplication::processEvents();
                    }});
    if (!complete) {
        state.SkipWithError("Add did not show the assignment in the list");
    }
}

// Page 5's heap on a first load, which sets the site table up, each load in a fresh process so
// that no earlier load has grown the table already; beside the plain list's, each the peak above
// the heap in use just before the load. Only the heap is compared: the times are the processes'.
void BM_Page5FirstLoadHeap(benchmark::State& state) {
    try {
        const int sites = int(state.range(0));
        const bench::SiteFile site = masterWithRemoteSites(sites);
        double peak = 0.0;
        const bench::Goal goal{.name = "page 5 first load, heap",
                               .memoryLimit = 1.3,
                               .reportedFrom = bench::BeyondSites};
        bench::runPair(state, goal,
                       {[&] { peak = firstLoadHeap(site.path(), sites, true); },
                        [&] { peak = firstLoadHeap(site.path(), sites, false); },
                        {},
                        [&] { return peak; }});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// Page 6's prefill on a master: the reset fields start from the newest of all remote sites,
// whose number should not matter.
void BM_Page6Prefill(benchmark::State& state) {
    try {
        const bench::SiteFile site = masterWithRemoteSites(int(state.range(0)));
        QNSyncWinzardMod module;
        module.Settings.DatabasePath = site.path();
        module.Settings.DbType = Db::Master;
        const bench::Goal goal{.name = "page 6 prefill on a master",
                               .timeLimit = 1.2,
                               .reportedFrom = bench::BeyondSites};
        bench::runPair(state, goal,
                       {[&] { bench::rawPrefill(site.path(), RemoteSitesByLastSyncQuery().text); },
                        [&] { benchmark::DoNotOptimize(Completion::prefill(module)); },
                        {}});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// What page 6 costs on a master reached by e-mail at the least: the sync user's row read as
// bytes, the sites' key lines set in it plainly, the row written, and then, in a step of its own,
// the partner sites' query read for its first row.
void rawEMailPage6(const QString& path, const WizardSettings& settings) {
    bench::withConnection(path, [&settings](QSqlDatabase& db) {
        QSqlQuery user = bench::run(db,
                                    QStringLiteral("SELECT UserID, CAST(Preferences AS BLOB) FROM "
                                                   "qn_users WHERE Name = ?"),
                                    {SyncUser});
        if (!user.next()) {
            throw std::runtime_error("the user row is missing");
        }
        const QVariant userId = user.value(0);
        const QString text =
            bench::withSiteKeyLines(QString::fromUtf8(user.value(1).toByteArray()), settings);
        user.finish();
        bench::run(db,
                   QStringLiteral("UPDATE qn_users SET Preferences = CAST(? AS TEXT), "
                                  "Time_Stamp = ? WHERE UserID = ?"),
                   {text.toUtf8(), BaselineStamp, userId});
    });
    bench::rawPrefill(path, RemoteSitesByLastSyncQuery().text);
}

// How many lines of the sync user's stored text set a site's e-mail address, where the program
// wrote it last (the baseline writes its own timestamp); -1 where the baseline did.
int siteKeyLinesIn(const QString& path) {
    int count = -1;
    bench::withConnection(path, [&count](QSqlDatabase& db) {
        QSqlQuery user = bench::run(
            db, QStringLiteral("SELECT Preferences, Time_Stamp FROM qn_users WHERE Name = ?"),
            {SyncUser});
        if (user.next() && user.value(1).toDouble() != BaselineStamp) {
            count = 0;
            for (const QStringView line : QStringTokenizer(user.value(0).toString(), u"\r\n")) {
                count += line.startsWith(u'B') && line.contains(u"EMail=sync") ? 1 : 0;
            }
        }
    });
    return count;
}

// Page 6 on a master whose remote sites are reached by e-mail, with a sync user's text of 2,000
// lines: the update sets one key line per site. On the first arrival every site's line is
// added (each run starts from the stored text without them); on a return every line is there
// already and is replaced where it stands.
void page6MasterEMail(benchmark::State& state, bool returning) {
    try {
        const int sites = int(state.range(0));
        const QString stored = bench::longPreferences(2000);
        const bench::SiteFile site = masterWithRemoteSites(sites);
        const auto restore = [&] {
            bench::withConnection(site.path(), [&](QSqlDatabase& db) {
                bench::run(db, QStringLiteral("UPDATE qn_users SET Preferences = ? WHERE Name = ?"),
                           {stored, SyncUser});
            });
        };
        restore();
        QNSyncWinzardMod module;
        WizardSettings& settings = module.Settings;
        settings.DatabasePath = site.path();
        settings.DbType = Db::Master;
        settings.SyncVia = Via::EMail;
        settings.SyncUser = SyncUser;
        settings.SyncPath = QStringLiteral("D:\\SYNC");
        settings.ErrorsTo = QStringLiteral("ops@head.example");
        settings.SiteCount = sites;
        settings.ensureSiteRow(sites - 1);
        for (int row = 0; row < sites; ++row) {
            settings.SiteShortNames[row] = QStringLiteral("B%1").arg(row + 2);
            settings.SiteEmails[row] = QStringLiteral("sync%1@branch.example").arg(row + 2);
        }
        bench::SilentPrompt prompt;
        WizardFlow flow(module, prompt, wizardPages(), [] {});
        flow.start();
        flow.next(5);  // makes page 6 and shows it once
        WizardPage* page = flow.current();
        const bench::Goal goal{.name = returning ? "page 6 on an e-mail master, return"
                                                 : "page 6 on an e-mail master, arrival",
                               .timeLimit = 1.5,
                               .reportedFrom = bench::BeyondSites};
        bench::runPair(state, goal,
                       {[&] { rawEMailPage6(site.path(), settings); },
                        [&] {
                            page->runActivation();
                            module.releaseHandles();
                        },
                        returning ? std::function<void()>() : restore});
        // A run that set no line would look fast: the case's last write must hold every site's.
        if (siteKeyLinesIn(site.path()) != sites) {
            state.SkipWithError("the preferences do not hold one line for each site");
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void BM_Page6MasterEMailArrival(benchmark::State& state) {
    page6MasterEMail(state, false);
}

void BM_Page6MasterEMailReturn(benchmark::State& state) {
    page6MasterEMail(state, true);
}

// The least a reset can do: one set-wise UPDATE of the same rows in one transaction.
void rawReset(const QString& path) {
    bench::withConnection(path, [](QSqlDatabase& db) {
        bench::run(db, QStringLiteral("BEGIN IMMEDIATE"));
        bench::run(db,
                   QStringLiteral("UPDATE qn_site SET LastSync = ?, Time_Stamp = ? "
                                  "WHERE StartingID <> 1"),
                   {36954.4375, 36954.43819});
        bench::run(db, QStringLiteral("COMMIT"));
    });
}

void BM_FinishReset(benchmark::State& state) {
    const bench::SiteFile site = masterWithRemoteSites(int(state.range(0)));
    QNSyncWinzardMod module;
    module.Settings.DatabasePath = site.path();
    module.Settings.DbType = Db::Master;
    // Finish reads the reset fields as one moment when it checks them, before the reset.
    const double lastSync = ToSyncTimestamp(QStringLiteral("3/4/2001"), QStringLiteral("10:30am"));
    const bench::Goal goal{
        .name = "Finish's reset", .timeLimit = 1.5, .reportedFrom = bench::BeyondSites};
    bench::runPair(state, goal,
                   {[&] { rawReset(site.path()); },
                    [&] {
                        ResetLastSync(module, lastSync);
                        module.releaseHandles();
                    },
                    {}});
}

}  // namespace

int bench::page5FirstLoad(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], FirstLoadOption) != 0) {
        return -1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const int sites = std::atoi(argv[3]);
    QNSyncWinzardMod module;
    module.Settings.DatabasePath = path;
    module.Settings.DbType = Db::Master;
    module.Settings.SyncVia = Via::EMail;
    bench::SilentPrompt prompt;
    WizardFlow flow(module, prompt, wizardPages(), [] {});
    flow.start();
    QApplication::processEvents();
    int listed = 0;
    startHeapPeak();
    if (std::strcmp(argv[4], "plain") == 0) {
        // A first load shows a window that was not there before, as page 5's does: the plain
        // list's, of page 5's size and font, its list where page 5 has its list.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpiX = screen->logicalDotsPerInchX();
        const double dpiY = screen->logicalDotsPerInchY();
        QWidget window;
        window.setFont(pageFont());
        window.setFixedSize(Twips::toPixels(QSize(6195, 4740), dpiX, dpiY));
        QListWidget plain(&window);
        plain.setGeometry(QRect(QPoint(Twips::toPixels(120, dpiX), Twips::toPixels(840, dpiY)),
                                Twips::toPixels(QSize(5895, 1230), dpiX, dpiY)));
        plain.setUniformItemSizes(true);
        window.show();
        QApplication::processEvents();
        rawSitesByColumn(path, plain);
        listed = plain.count();
    } else {
        flow.next(4);  // makes page 5 and loads its list
        module.releaseHandles();
        QApplication::processEvents();
        listed = flow.current()->findChild<QListWidget*>(QStringLiteral("List1"))->count();
    }
    std::printf("%zu\n", heapPeakAboveStart());
    return listed == sites ? 0 : 1;
}

// A difference of a few milliseconds is what the goal is about: each repetition's ratio is that
// of the medians of 31 starts of each program.
BENCHMARK(BM_StartToPage1Painted)->Arg(1)->Apply(bench::medians)->Iterations(31);
BENCHMARK(BM_StartPage1AlonePainted)->Arg(1)->Apply(bench::medians)->Iterations(31);
BENCHMARK(BM_Page5Activation)->Arg(2001)->Arg(20000)->Arg(200000)->Apply(bench::medians);
BENCHMARK(BM_Page5Add)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::medians);
BENCHMARK(BM_Page5FirstLoadHeap)
    ->Arg(2001)
    ->Arg(20000)
    ->Arg(200000)
    ->Apply(bench::medians)
    ->Iterations(3);
BENCHMARK(BM_Page6Prefill)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::medians);
BENCHMARK(BM_Page6MasterEMailArrival)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::medians);
BENCHMARK(BM_Page6MasterEMailReturn)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::medians);
BENCHMARK(BM_FinishReset)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::medians);
