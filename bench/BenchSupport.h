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

#include "wizard/Prompt.h"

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

}  // namespace bench
