// The wizard where its work grows or a user waits: start-up to page 1, page 5 with many remote
// sites, page 6 on a master with many remote sites, and Finish's reset of many site rows, each
// run interleaved with a baseline of the bare toolkit or the plain SQL doing the same
// (BenchSupport.h).
#include <QApplication>
#include <QListWidget>
#include <QSqlRecord>

#include "BenchSupport.h"
#include "StartupWatch.h"
#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"
#include "pages/WizardPages.h"
#include "support/LastSyncReset.h"
#include "tests/support/SiteSql.h"
#include "wizard/WizardFlow.h"

namespace {

const QString SyncUser = QStringLiteral("Bench User");

bench::SiteFile MasterWithRemoteSites(int sites) {
    return bench::SiteFile([sites](QSqlDatabase& db) {
        bench::Run(db, sitesSql({HeadOffice}));
        bench::Run(db, manySitesSql(2, sites + 1, QStringLiteral("40000.5 + i")));
        bench::Run(db,
                   QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, Time_Stamp) "
                                  "VALUES (?, 1, ?, 0)"),
                   {SyncUser, QStringLiteral("[Sync]\r\nUseEMail=0\r\n[End]\r\n")});
    });
}

// The start-up case's programs: the wizard itself and a bare dialog with one label.
void BM_StartToPage1Painted(benchmark::State& state) {
    try {
        bench::StartupWatch watch;
        bench::RunPair(state, {"start-up to page 1 painted", 0.0},
                       {[&] { watch.TimeToPainted(QStringLiteral(QNSYNC_BARE_DIALOG)); },
                        [&] { watch.TimeToPainted(QStringLiteral(QNSYNC_WIZARD)); },
                        {}});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// What listing the remote sites costs at the least: the query read by column number into a
// plain list, which then lays itself out.
void RawSitesByColumn(const QString& path, QListWidget& list) {
    bench::WithConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery query =
            bench::Run(db, QStringLiteral("Select * From qn_site Where StartingID <> 1"));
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

void BM_Page5Activation(benchmark::State& state) {
    const bench::SiteFile site = MasterWithRemoteSites(int(state.range(0)));
    QNSyncWinzardMod module;
    module.Settings.DatabasePath = site.Path();
    module.Settings.DbType = Db::Master;
    module.Settings.SyncVia = Via::EMail;
    bench::SilentPrompt prompt;
    WizardFlow flow(module, prompt, WizardPages(), [] {});
    flow.Start();
    flow.Next(4);  // makes page 5 and shows it once
    WizardPage* page = flow.Current();
    auto* list = page->findChild<QListWidget*>(QStringLiteral("List1"));
    // The plain list stands where page 5's list stands, with its size, font and layout mode.
    QListWidget plain(page);
    plain.setGeometry(list->geometry());
    plain.setFont(list->font());
    plain.setUniformItemSizes(list->uniformItemSizes());
    plain.show();
    // Each list is checked right after it was filled: the reset empties both before a run.
    bool complete = true;
    bench::RunPair(state, {"page 5 activation", 1.5, 1.5},
                   {[&] {
                        RawSitesByColumn(site.Path(), plain);
                        complete = complete && plain.count() == state.range(0);
                    },
                    [&] {
                        page->RunActivation();
                        module.ReleaseHandles();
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

// What page 6 costs on arrival at the least: a plain read and write of the sync user's row, and
// the partner sites' query read for its first row.
void RawPage6(const QString& path) {
    bench::WithConnection(path, [](QSqlDatabase& db) {
        QSqlQuery user =
            bench::Run(db, QStringLiteral("Select * From qn_users Where Name = ?"), {SyncUser});
        if (!user.next()) {
            throw std::runtime_error("the user row is missing");
        }
        const QString stored = user.value(QStringLiteral("Preferences")).toString();
        const QVariant userId = user.value(QStringLiteral("UserID"));
        user.finish();
        bench::Run(
            db,
            QStringLiteral("UPDATE qn_users SET Preferences = ?, Time_Stamp = ? WHERE UserID = ?"),
            {stored, 36954.43819, userId});
        QSqlQuery partners = bench::Run(db, RemoteSitesByLastSyncQuery().text);
        if (partners.next()) {
            benchmark::DoNotOptimize(partners.value(QStringLiteral("LastSync")).toDouble());
        }
    });
}

// Page 6 on a master: besides the preferences update, the reset fields are prefilled from the
// newest of all remote sites, whose number should not matter.
void BM_Page6MasterActivation(benchmark::State& state) {
    try {
        const bench::SiteFile site = MasterWithRemoteSites(int(state.range(0)));
        QNSyncWinzardMod module;
        module.Settings.DatabasePath = site.Path();
        module.Settings.DbType = Db::Master;
        module.Settings.SyncVia = Via::Network;
        module.Settings.SyncUser = SyncUser;
        module.Settings.SyncPath = QStringLiteral("D:\\SYNC");
        bench::SilentPrompt prompt;
        WizardFlow flow(module, prompt, WizardPages(), [] {});
        flow.Start();
        flow.Next(5);  // makes page 6 and shows it once
        WizardPage* page = flow.Current();
        bench::RunPair(state, {"page 6 activation on a master", 2.0},
                       {[&] { RawPage6(site.Path()); },
                        [&] {
                            page->RunActivation();
                            module.ReleaseHandles();
                        },
                        {}});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// The least a reset can do: one set-wise UPDATE of the same rows in one transaction.
void RawReset(const QString& path) {
    bench::WithConnection(path, [](QSqlDatabase& db) {
        bench::Run(db, QStringLiteral("BEGIN IMMEDIATE"));
        bench::Run(db,
                   QStringLiteral("UPDATE qn_site SET LastSync = ?, Time_Stamp = ? "
                                  "WHERE StartingID <> 1"),
                   {36954.4375, 36954.43819});
        bench::Run(db, QStringLiteral("COMMIT"));
    });
}

void BM_FinishReset(benchmark::State& state) {
    const bench::SiteFile site = MasterWithRemoteSites(int(state.range(0)));
    QNSyncWinzardMod module;
    module.Settings.DatabasePath = site.Path();
    module.Settings.DbType = Db::Master;
    bench::RunPair(state, {"Finish's reset", 2.0},
                   {[&] { RawReset(site.Path()); },
                    [&] {
                        ResetLastSync(module, QStringLiteral("3/4/2001"),
                                      QStringLiteral("10:30am"));
                        module.ReleaseHandles();
                    },
                    {}});
}

}  // namespace

BENCHMARK(BM_StartToPage1Painted)->Arg(1)->Apply(bench::Medians);
BENCHMARK(BM_Page5Activation)->Arg(2001)->Arg(20000)->Arg(200000)->Apply(bench::Medians);
BENCHMARK(BM_Page6MasterActivation)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::Medians);
BENCHMARK(BM_FinishReset)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::Medians);
