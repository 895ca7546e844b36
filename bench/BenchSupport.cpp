#include "BenchSupport.h"

#include <QFile>
#include <QSqlError>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "HeapCount.h"
#include "tools/SqlScript.h"

namespace bench {

namespace {

void Require(bool ok, const QSqlError& error) {
    if (!ok) {
        throw std::runtime_error(error.text().toStdString());
    }
}

// What the repetitions of one case at one size measured.
struct Results {
    std::vector<double> seconds;      // the case's time per run
    std::vector<double> baseSeconds;  // the baseline's
    std::vector<double> timeRatios;
    std::vector<double> memoryRatios;
};

struct GoalResults {
    Goal goal;
    std::map<int64_t, Results> bySize;
};

std::vector<GoalResults>& AllResults() {
    static std::vector<GoalResults> results;
    return results;
}

GoalResults& ResultsOf(const Goal& goal) {
    std::vector<GoalResults>& all = AllResults();
    for (GoalResults& results : all) {
        if (std::string(results.goal.name) == goal.name) {
            return results;
        }
    }
    all.push_back({goal, {}});
    return all.back();
}

// The median keeps a stray slow repetition on a busy machine from deciding a ratio.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A time over the same measure's time at the next smaller size, scaled to ten times the work.
std::optional<double> TenfoldGrowth(const GoalResults& results, int64_t size, double seconds,
                                    std::vector<double> Results::*measure = &Results::seconds) {
    const auto found = results.bySize.lower_bound(size);
    if (found == results.bySize.begin()) {
        return std::nullopt;
    }
    const auto smaller = std::prev(found);
    const double workRatio = double(size) / double(smaller->first);
    return seconds / Median(smaller->second.*measure) * 10.0 / workRatio;
}

struct Timed {
    double seconds = 0.0;
    double peakBytes = 0.0;
};

// Runs `work` once after `reset`, timing it and watching the heap's peak.
Timed TimeOnce(const std::function<void()>& work, const std::function<void()>& reset) {
    if (reset) {
        reset();
    }
    StartHeapPeak();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), double(HeapPeakAboveStart())};
}

}  // namespace

QSqlQuery Run(QSqlDatabase& db, const QString& sql, const QVariantList& parameters) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    Require(query.prepare(sql), query.lastError());
    for (const QVariant& value : parameters) {
        query.addBindValue(value);
    }
    Require(query.exec(), query.lastError());
    return query;
}

void WithConnection(const QString& path, const std::function<void(QSqlDatabase&)>& work) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("bench-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        Require(db.open(), db.lastError());
        work(db);
    }
    QSqlDatabase::removeDatabase(name);
}

SiteFile::SiteFile(const std::function<void(QSqlDatabase&)>& fill)
    : path_(dir_.filePath(QStringLiteral("site.qnd"))) {
    QFile schema(QStringLiteral(QNSYNC_SOURCE_DIR "/tools/demo/schema.sql"));
    if (!dir_.isValid() || !schema.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot lay out the site file");
    }
    const QString script = QString::fromUtf8(schema.readAll());
    WithConnection(path_, [&](QSqlDatabase& db) {
        db.transaction();
        for (const QString& statement : SplitSqlStatements(script)) {
            Run(db, statement);
        }
        fill(db);
        db.commit();
    });
}

void RunPair(benchmark::State& state, const Goal& goal, const Pair& pair) {
    Timed baseline;
    Timed work;
    for (auto _ : state) {
        const Timed base = TimeOnce(pair.baseline, pair.reset);
        const Timed own = TimeOnce(pair.work, pair.reset);
        state.SetIterationTime(own.seconds);
        baseline.seconds += base.seconds;
        baseline.peakBytes = std::max(baseline.peakBytes, base.peakBytes);
        work.seconds += own.seconds;
        work.peakBytes = std::max(work.peakBytes, own.peakBytes);
    }
    const double iterations = double(state.iterations());
    const double seconds = work.seconds / iterations;
    GoalResults& results = ResultsOf(goal);
    Results& atSize = results.bySize[state.range(0)];
    state.counters["base_ms"] = baseline.seconds / iterations * 1000.0;
    state.counters["x_base"] = work.seconds / baseline.seconds;
    atSize.timeRatios.push_back(work.seconds / baseline.seconds);
    if (const std::optional<double> growth = TenfoldGrowth(results, state.range(0), seconds)) {
        state.counters["x_10x"] = *growth;
    }
    atSize.seconds.push_back(seconds);
    atSize.baseSeconds.push_back(baseline.seconds / iterations);
    if (goal.memoryLimit > 0.0 && HeapCounted()) {
        state.counters["mem_MB"] = work.peakBytes / 1e6;
        state.counters["x_mem"] = work.peakBytes / std::max(baseline.peakBytes, 1.0);
        atSize.memoryRatios.push_back(work.peakBytes / std::max(baseline.peakBytes, 1.0));
    }
}

void Medians(benchmark::internal::Benchmark* cases) {
    cases->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->DisplayAggregatesOnly();
}

void PrintGoals() {
    const auto number = [](std::optional<double> value, char format, int decimals) {
        return value ? QByteArray::number(*value, format, decimals) : QByteArray("-");
    };
    std::printf("\n%-36s %8s %9s %7s %7s %8s %7s %7s  %s\n", "goal", "size", "x_base", "limit",
                "x_10x", "base_10x", "x_mem", "limit", "holds");
    for (const GoalResults& results : AllResults()) {
        for (const auto& [size, atSize] : results.bySize) {
            const double timeRatio = Median(atSize.timeRatios);
            const std::optional<double> growth =
                TenfoldGrowth(results, size, Median(atSize.seconds));
            // How the baseline grew, for a reader judging the case's growth on this machine.
            const std::optional<double> baseGrowth =
                TenfoldGrowth(results, size, Median(atSize.baseSeconds), &Results::baseSeconds);
            const double memoryRatio = Median(atSize.memoryRatios);
            const bool limited = results.goal.timeLimit > 0.0;
            bool holds = timeRatio <= results.goal.timeLimit && (!growth || *growth <= 12.0);
            if (results.goal.memoryLimit > 0.0 && !atSize.memoryRatios.empty()) {
                holds = holds && memoryRatio <= results.goal.memoryLimit;
            }
            const auto limitOf = [](double limit) {
                return limit > 0.0 ? std::optional<double>(limit) : std::nullopt;
            };
            std::printf("%-36s %8lld %9.2f %7s %7s %8s %7s %7s  %s\n", results.goal.name,
                        static_cast<long long>(size), timeRatio,
                        number(limitOf(results.goal.timeLimit), 'f', 1).constData(),
                        number(growth, 'f', 1).constData(), number(baseGrowth, 'f', 1).constData(),
                        number(atSize.memoryRatios.empty() ? std::nullopt
                                                           : std::optional<double>(memoryRatio),
                               'f', 2)
                            .constData(),
                        number(limitOf(results.goal.memoryLimit), 'f', 1).constData(),
                        !limited ? "-" : (holds ? "yes" : "NO"));
        }
    }
}

}  // namespace bench
