// The wizard where its work grows or a user waits: start-up to page 1, page 5 with thousands of
// remote sites, and Finish's reset of thousands of site rows, each beside a baseline of the bare
// toolkit or the plain SQL doing the same. The counters x_base and x_small are those of every
// case (BenchSupport.h).
#include <QApplication>
#include <QDialog>
#include <QListWidget>

#include "BenchSupport.h"
#include "core/QNSyncWinzardMod.h"
#include "pages/WizardPages.h"
#include "support/SyncTimestamp.h"
#include "wizard/WizardFlow.h"

namespace {

bench::SiteFile MasterWithRemoteSites(int sites) {
    return bench::SiteFile([sites](QSqlDatabase& db) {
        bench::Run(db, QStringLiteral("INSERT INTO qn_site (SiteID, Name, ShortName, StartingID, "
                                      "LastSync) VALUES (1, 'Head Office', 'HQ', 1, 1.0)"));
        bench::Run(db,
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i <= ?) INSERT INTO qn_site (SiteID, Name, ShortName, "
                                  "StartingID, LastSync) SELECT i, 'Branch office ' || i, 'B' || "
                                  "i, i * 1000, 40000.5 + i FROM n"),
                   {sites});
    });
}

void BM_BareDialogShown(benchmark::State& state) {
    bench::EnsureGuiApplication();
    bench::Measure(state, bench::CaseKey("bare", 0), [] {
        QDialog dialog;
        dialog.resize(407, 316);
        dialog.show();
        QApplication::processEvents();
    });
}

void BM_StartToPage1Idle(benchmark::State& state) {
    bench::EnsureGuiApplication();
    const double seconds = bench::Measure(state, bench::CaseKey("start", 0), [] {
        QNSyncWinzardMod module;
        bench::SilentPrompt prompt;
        WizardFlow flow(module, prompt, WizardPages(), [] {});
        flow.Start();
        QApplication::processEvents();
    });
    bench::SetRatio(state, "x_base", seconds, bench::CaseKey("bare", 0));
}

void BM_RawRemoteSites(benchmark::State& state) {
    const bench::SiteFile site = MasterWithRemoteSites(int(state.range(0)));
    bench::Measure(state, bench::CaseKey("raw-sites", state.range(0)), [&] {
        bench::WithConnection(site.Path(), [](QSqlDatabase& db) {
            QSqlQuery query =
                bench::Run(db, QStringLiteral("Select * From qn_site Where StartingID <> 1"));
            QStringList names;
            while (query.next()) {
                names << query.value(QStringLiteral("Name")).toString();
                benchmark::DoNotOptimize(query.value(QStringLiteral("SiteID")).toInt());
                benchmark::DoNotOptimize(query.value(QStringLiteral("ShortName")).toString());
            }
            benchmark::DoNotOptimize(names);
        });
    });
}

void BM_Page5Activation(benchmark::State& state) {
    bench::EnsureGuiApplication();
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
    const double seconds =
        bench::MeasureActivation(state, bench::CaseKey("page5", state.range(0)), *page, module);
    if (page->findChild<QListWidget*>(QStringLiteral("List1"))->count() != state.range(0)) {
        state.SkipWithError("page 5 did not list every remote site");
    }
    bench::CompareWith(state, seconds, "raw-sites", "page5", 2001);
}

void BM_RawResetTransaction(benchmark::State& state) {
    const bench::SiteFile site = MasterWithRemoteSites(int(state.range(0)));
    bench::Measure(state, bench::CaseKey("raw-reset", state.range(0)), [&] {
        bench::WithConnection(site.Path(), [](QSqlDatabase& db) {
            bench::Run(db, QStringLiteral("BEGIN IMMEDIATE"));
            bench::Run(db,
                       QStringLiteral("UPDATE qn_site SET LastSync = ?, Time_Stamp = ? "
                                      "WHERE StartingID <> 1"),
                       {36954.4375, 36954.43819});
            bench::Run(db, QStringLiteral("COMMIT"));
        });
    });
}

void BM_FinishReset(benchmark::State& state) {
    const bench::SiteFile site = MasterWithRemoteSites(int(state.range(0)));
    QNSyncWinzardMod module;
    module.Settings.DatabasePath = site.Path();
    module.Settings.DbType = Db::Master;
    const double seconds = bench::Measure(state, bench::CaseKey("reset", state.range(0)), [&] {
        ResetLastSync(module, QStringLiteral("3/4/2001"), QStringLiteral("10:30am"));
        module.ReleaseHandles();
    });
    bench::SetRatio(state, "x_base", seconds, bench::CaseKey("raw-reset", state.range(0)));
}

}  // namespace

// Each baseline is registered, and so run, before the cases set beside it.
BENCHMARK(BM_BareDialogShown)->Apply(bench::Medians);
BENCHMARK(BM_StartToPage1Idle)->Apply(bench::Medians);
BENCHMARK(BM_RawRemoteSites)->Arg(2001)->Arg(20000)->Apply(bench::Medians);
BENCHMARK(BM_Page5Activation)->Arg(2001)->Arg(20000)->Apply(bench::Medians);
BENCHMARK(BM_RawResetTransaction)->Arg(2000)->Apply(bench::Medians);
BENCHMARK(BM_FinishReset)->Arg(2000)->Apply(bench::Medians);
