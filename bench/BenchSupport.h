#pragma once

// What the benchmark cases share: sales database files made from the demo schema, plain SQL
// for the baselines, and ratios of a case to its baseline measured earlier in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <string>

#include "core/QNSyncWinzardMod.h"
#include "wizard/Prompt.h"
#include "wizard/WizardPage.h"

namespace bench {

// Answers every message box and open dialog at once, as a user who never reads them would.
class SilentPrompt : public Prompt {
public:
    void message(QWidget*, const QString&, const QString&) override {}
    std::optional<QString> openFile(QWidget*, const OpenFileRequest&) override { return {}; }
};

QSqlQuery run(QSqlDatabase& db, const QString& sql, const QVariantList& parameters = {});

// Runs `work` on a connection of its own that is closed again before returning.
void withConnection(const QString& path, const std::function<void(QSqlDatabase&)>& work);

// The least page 6's prefill reads: `query`'s first row's LastSync, raw, on a connection of its
// own, as every database step of the program opens the file afresh.
void rawPrefill(const QString& path, const QString& query);

// A sales database file in a folder of its own: the demo schema, then whatever `fill` adds. The
// folder lies in the build tree, on a disk as a site's own file does, never in a memory-backed
// temporary folder.
class SiteFile {
public:
    explicit SiteFile(const std::function<void(QSqlDatabase&)>& fill);
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// A stored preferences text of `lineCount` lines of about 50 characters, so that 200,000 lines
// make about 10 MB; the sections "Tuning" and "Word Processing" that the update writes into sit
// in the middle and near the end.
QString longPreferences(int lineCount);

// The sites' e-mail key lines set into `text` plainly: each line whose key (the text up to its
// first "=") is a site's is replaced by that site's line, and the sites' lines not found go in
// before the "[End]" line. The same work as the update's for these sites, as a straightforward
// program would do it: one table of the sites' keys, one pass over the lines.
QString withSiteKeyLines(QStringView text, const WizardSettings& settings);

// One benchmark case set beside its baseline: the goal is a limit on the ratio of their times
// (and, where given, of their peak heaps), and on how the time grows with the work.
// Sizes of sites or lines from `reportedFrom` on are larger than any site has, and sizes below
// `heldFrom` are smaller than the goal is set for: at both the ratios are reported beside the
// limits but not held to them, and only the growth is.
struct Goal {
    const char* name;          // the case, as the goals table names it
    double timeLimit = 0.0;    // most the case may take, as a multiple of its baseline; 0: none
    double memoryLimit = 0.0;  // most peak heap, as a multiple of its baseline's; 0: not compared
    int64_t reportedFrom = 0;  // the least size whose ratios are only reported; 0: none
    int64_t heldFrom = 0;      // the least size whose ratios are held; 0: every size
};

// The least number of sites or lines that no site has.
constexpr int64_t BeyondSites = 200000;

// What one interleaved run pairs: the baseline, the case, and what puts both back to the same
// starting point before each of them runs (untimed; may be empty). Where the work runs in a
// process of its own, `memoryOf` gives that process's peak memory after each run, in place of
// this process's heap.
struct Pair {
    std::function<void()> baseline;
    std::function<void()> work;
    std::function<void()> reset;
    std::function<double()> memoryOf = {};
};

// Runs the baseline and the case alternately, A, B, A, B, in this one process and heap, each
// timed apart; the case's time is what the benchmark reports (manual time). Counters: base_ms,
// the baseline's median time per run; x_base, the case's median time over the baseline's; x_10x,
// the case's time over its time at the next smaller size measured, scaled to ten times the work
// (at most 11 for a case that grows linearly); with a memory limit, mem_MB and x_mem for the
// median peak heap above the start of a run (or the peak `memoryOf` gives).
void runPair(benchmark::State& state, const Goal& goal, const Pair& pair);

// The options every paired case runs with: medians of five repetitions, in milliseconds of the
// case's own time.
void medians(benchmark::internal::Benchmark* cases);

// Prints every goal measured so far with its ratios at each size and whether it holds, and how
// the baseline itself grew (base_10x). Growth holds at most 11 times for ten times the work, or
// within a tenth above the baseline's own growth where the machine makes even that grow faster.
void printGoals();

// In a process that this executable started to measure page 5's first load on its own
// (bench_wizard.cpp): does it and gives the exit status; -1 in any other process.
int page5FirstLoad(int argc, char** argv);

}  // namespace bench
