#pragma once

// What the benchmark cases share: sales database files made from the demo schema, plain SQL
// for the baselines, and ratios of a case to its baseline measured earlier in the same run.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <string>

#include "core/QNSyncWinzardMod.h"
#include "wizard/Prompt.h"
#include "wizard/WizardPage.h"

namespace bench {

// The GUI application the page cases need, offscreen unless told otherwise; made once.
void EnsureGuiApplication();

// Answers every message box and open dialog at once, as a user who never reads them would.
class SilentPrompt : public Prompt {
public:
    void Message(QWidget*, const QString&, const QString&) override {}
    std::optional<QString> OpenFile(QWidget*, const OpenFileRequest&) override { return {}; }
};

QSqlQuery Run(QSqlDatabase& db, const QString& sql, const QVariantList& parameters = {});

// Runs `work` on a connection of its own that is closed again before returning.
void WithConnection(const QString& path, const std::function<void(QSqlDatabase&)>& work);

// A sales database file in a folder of its own: the demo schema, then whatever `fill` adds.
class SiteFile {
public:
    explicit SiteFile(const std::function<void(QSqlDatabase&)>& fill);
    const QString& Path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// Seconds per run of every measurement of each case so far, kept so that a case can be set
// beside the median of its baseline; the median keeps a stray slow sample on a busy machine
// from skewing the ratio.
void RecordSample(const std::string& key, double seconds);
void SetRatio(benchmark::State& state, const char* counter, double seconds,
              const std::string& baselineKey);

// The counters every case reports: x_base, its time over its baseline's median for the same
// size; x_small, over the median of the same case at `smallSize` (about 10 for ten times the
// work, when the work grows linearly).
void CompareWith(benchmark::State& state, double seconds, const char* baseline, const char* self,
                 int64_t smallSize);

std::string CaseKey(const char* name, int64_t size);

// Times the loop of `work`, records the seconds per run under `key` and returns them.
template <class Work>
double Measure(benchmark::State& state, const std::string& key, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        work();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double seconds = elapsed.count() / double(state.iterations());
    RecordSample(key, seconds);
    return seconds;
}

// Runs a page's activation once per iteration, the page already shown; the file is closed after
// each run, as a real arrival leaves it to the next step.
double MeasureActivation(benchmark::State& state, const std::string& key, WizardPage& page,
                         QNSyncWinzardMod& module);

// The options every case runs with: medians of five repetitions, in milliseconds of real time.
void Medians(benchmark::internal::Benchmark* cases);

}  // namespace bench
