// The whole preferences update (read the user's row, split, set the e-mail keys, rebuild, save)
// on stored texts of 2,000, 20,000 and 200,000 lines, interleaved with a plain read and write of
// the same row as bytes; and page 6's whole activation on 2,000 and 20,000 lines beside the same
// baseline followed by the prefill's query (BenchSupport.h).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <stdexcept>

#include "core/QNSyncWinzardMod.h"
#include "pages/WizardPages.h"
#include "prefs/PreferencesText.h"
#include "prefs/PreferencesUpdate.h"
#include "support/LastSyncReset.h"
#include "wizard/WizardFlow.h"

namespace {

const QString UserName = QStringLiteral("Bench User");
constexpr double AnyStamp = 36954.43819;

// A sales database file holding one user with a long preferences text.
bench::SiteFile siteWithLongPreferences(int lineCount) {
    return bench::SiteFile([lineCount](QSqlDatabase& db) {
        bench::run(db,
                   QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, Time_Stamp) "
                                  "VALUES (?, 1, ?, 0)"),
                   {UserName, bench::longPreferences(lineCount)});
    });
}

// What any update of the row costs at the least: open the file, read the row's text as bytes,
// as the update does to keep them, turn them into text and back, and write them.
void rawReadWrite(const QString& path) {
    bench::withConnection(path, [](QSqlDatabase& db) {
        QSqlQuery read = bench::run(db,
                                    QStringLiteral("SELECT UserID, CAST(Preferences AS BLOB) FROM "
                                                   "qn_users WHERE Name = ?"),
                                    {UserName});
        if (!read.next()) {
            throw std::runtime_error("the user row is missing");
        }
        const QVariant userId = read.value(0);
        const QString stored = QString::fromUtf8(read.value(1).toByteArray());
        read.finish();
        bench::run(db,
                   QStringLiteral("UPDATE qn_users SET Preferences = CAST(? AS TEXT), "
                                  "Time_Stamp = ? WHERE UserID = ?"),
                   {stored.toUtf8(), AnyStamp, userId});
    });
}

void updateOnce(QNSyncWinzardMod& module, PreferencesText& text) {
    UpdateRemote(module, text);
    module.releaseHandles();  // closes the file, as the raw case does
}

QNSyncWinzardMod moduleFor(const QString& path) {
    QNSyncWinzardMod module;
    WizardSettings& settings = module.settings;
    settings.DatabasePath = path;
    settings.SyncUser = UserName;
    settings.SyncPath = QStringLiteral("D:\\SYNC");
    settings.ErrorsTo = QStringLiteral("ops");
    settings.SiteCount = 2;
    settings.ensureSiteRow(1);
    settings.SiteShortNames[0] = QStringLiteral("East");
    settings.SiteEmails[0] = QStringLiteral("a1");
    settings.SiteShortNames[1] = QStringLiteral("West");
    settings.SiteEmails[1] = QStringLiteral("a2");
    return module;
}

void BM_UpdateRemote(benchmark::State& state) {
    try {
        const bench::SiteFile site = siteWithLongPreferences(int(state.range(0)));
        QNSyncWinzardMod module = moduleFor(site.path());
        PreferencesText text;
        bench::runPair(
            state,
            {.name = "preferences update", .timeLimit = 1.5, .reportedFrom = bench::BeyondSites},
            {[&] { rawReadWrite(site.path()); }, [&] { updateOnce(module, text); }, {}});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// Page 6's whole activation on arrival: the note, the update of the sync user's row, the prefill
// of the reset fields; beside the plain read and write of the row followed by the prefill's
// query read for its first row, each a step that opens the file, as the program's steps are.
void BM_Page6Activation(benchmark::State& state) {
    try {
        const bench::SiteFile site = siteWithLongPreferences(int(state.range(0)));
        QNSyncWinzardMod module = moduleFor(site.path());
        module.settings.DbType = Db::Remote;
        module.settings.SyncVia = Via::EMail;
        bench::SilentPrompt prompt;
        WizardFlow flow(module, prompt, wizardPages(), [] {});
        flow.start();
        flow.next(5);  // makes page 6 and shows it once
        WizardPage* page = flow.current();
        bench::runPair(state, {"page 6 activation, long preferences", 1.5},
                       {[&] {
                            rawReadWrite(site.path());
                            bench::rawPrefill(site.path(), partnerSitesQuery(Db::Remote).text);
                        },
                        [&] {
                            page->runActivation();
                            module.releaseHandles();
                        },
                        {}});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace

BENCHMARK(BM_UpdateRemote)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::medians);
BENCHMARK(BM_Page6Activation)->Arg(2000)->Arg(20000)->Apply(bench::medians);
