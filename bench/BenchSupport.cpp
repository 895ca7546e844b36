/*
 * Lays out SQLite site files, times a case against its baseline and prints how the ratios stand to
 * their goals. runPair runs both through timeOnce, takes medians and stores them in one
 * process-wide list, by goal name and then by size. printGoals reads that list, so it belongs
 * after the benchmarks have run. Growth is judged against the next smaller size already stored, so
 * a goal's sizes should run in ascending order. The list has no lock and expects one thread.
 */
#include "BenchSupport.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QStringTokenizer>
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

void require(bool ok, const QSqlError& error) {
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

std::vector<GoalResults>& allResults() {
    static std::vector<GoalResults> results;
    return results;
}

// Goals are matched by the text of their name, and the first goal stored under a name keeps its
// limits for printGoals. Adding a goal may move the vector's elements, so a returned reference is
// good only until the next new goal. The name's characters are not copied and have to outlive the
// printing.
GoalResults& resultsOf(const Goal& goal) {
    std::vector<GoalResults>& all = allResults();
    for (GoalResults& results : all) {
        if (std::string(results.goal.name) == goal.name) {
            return results;
        }
    }
    all.push_back({goal, {}});
    return all.back();
}

// The median keeps a stray slow repetition on a busy machine from deciding a ratio.
double median(std::vector<double> values) {
    // NaN fails any `<=` test, so a ratio made from no values does not pass as within its limit.
    if (values.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A time over the same measure's time at the next smaller size, scaled to ten times the work.
std::optional<double> tenfoldGrowth(const GoalResults& results, int64_t size, double seconds,
                                    std::vector<double> Results::*measure = &Results::seconds) {
    // lower_bound stops at `size` itself or the next larger one, so the entry before it is
    // strictly smaller, whether or not `size` is stored yet. With none before it there is no
    // growth to tell.
    const auto found = results.bySize.lower_bound(size);
    if (found == results.bySize.begin()) {
        return std::nullopt;
    }
    const auto smaller = std::prev(found);
    const double workRatio = double(size) / double(smaller->first);
    // Going from 1000 to 5000 with times of 0.1 s and 0.6 s gives 6 * 10 / 5 = 12, where linear
    // growth gives 10. `seconds` has to be the same kind of time as `measure` selects.
    return seconds / median(smaller->second.*measure) * 10.0 / workRatio;
}

struct Timed {
    double seconds = 0.0;
    double peakBytes = 0.0;
};

// Runs `work` once after `reset`, timing it and watching the heap's peak.
Timed timeOnce(const std::function<void()>& work, const std::function<void()>& reset) {
    // The reset comes before both the heap watch and the clock, so neither its time nor its
    // allocations count. Nothing resets after the last run, so a caller can inspect what `work`
    // left behind.
    if (reset) {
        reset();
    }
    startHeapPeak();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), double(heapPeakAboveStart())};
}

}  // namespace

QSqlQuery run(QSqlDatabase& db, const QString& sql, const QVariantList& parameters) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    require(query.prepare(sql), query.lastError());
    for (const QVariant& value : parameters) {
        query.addBindValue(value);
    }
    require(query.exec(), query.lastError());
    return query;
}

void withConnection(const QString& path, const std::function<void(QSqlDatabase&)>& work) {
    // Each call gets a name of its own, bench-1, bench-2 and so on, since adding a connection
    // under a name in use would replace the earlier one.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("bench-%1").arg(++counter);
    {
        // The inner block destroys this handle before removeDatabase, which needs the connection
        // to be unused. For the same reason `work` must not let a query or a copy of `db` outlive
        // its call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        require(db.open(), db.lastError());
        work(db);
    }
    QSqlDatabase::removeDatabase(name);
}

void rawPrefill(const QString& path, const QString& query) {
    withConnection(path, [&query](QSqlDatabase& db) {
        QSqlQuery partners = run(db, query);
        if (partners.next()) {
            benchmark::DoNotOptimize(partners.value(QStringLiteral("LastSync")).toDouble());
        }
    });
}

SiteFile::SiteFile(const std::function<void(QSqlDatabase&)>& fill)
    : dir_(QStringLiteral(QNSYNC_BENCH_DATA_DIR "/site-XXXXXX")),
      path_(dir_.filePath(QStringLiteral("site.qnd"))) {
    QFile schema(QStringLiteral(QNSYNC_SOURCE_DIR "/tools/demo/schema.sql"));
    if (!dir_.isValid() || !schema.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot lay out the site file");
    }
    const QString script = QString::fromUtf8(schema.readAll());
    withConnection(path_, [&](QSqlDatabase& db) {
        // One transaction spares SQLite a commit to disk for each statement. `fill` runs inside it
        // and must not begin one of its own, as SQLite does not nest BEGIN.
        db.transaction();
        for (const QString& statement : splitSqlStatements(script)) {
            run(db, statement);
        }
        fill(db);
        db.commit();
    });
}

QString longPreferences(int lineCount) {
    // The six other lines are a blank line and [Tuning], then a blank line, [Word Processing], W=1
    // and [End]. For 2000 lines that leaves 1994 keys, with [Tuning] before key 997. Below 8 lines
    // keyCount / 2 is 0 or less and [Tuning] is not written.
    const int keyCount = lineCount - 6;
    QString text;
    text.reserve(qsizetype(lineCount) * 52);
    for (int n = 1; n <= keyCount; ++n) {
        if (n == keyCount / 2) {
            text += QStringLiteral("\r\n[Tuning]\r\n");
        }
        text += QStringLiteral("Key%1=a setting of the sales package, some forty chars\r\n")
                    .arg(n, 6, 10, QLatin1Char('0'));
    }
    text += QStringLiteral("\r\n[Word Processing]\r\nW=1\r\n[End]\r\n");
    return text;
}

void runPair(benchmark::State& state, const Goal& goal, const Pair& pair) {
    std::vector<double> baseSeconds;
    std::vector<double> workSeconds;
    std::vector<double> basePeaks;
    std::vector<double> workPeaks;
    const auto runOnce = [&pair](const std::function<void()>& run, std::vector<double>& seconds,
                                 std::vector<double>& peaks) {
        Timed timed = timeOnce(run, pair.reset);
        seconds.push_back(timed.seconds);
        peaks.push_back(pair.memoryOf ? pair.memoryOf() : timed.peakBytes);
        return timed.seconds;
    };
    for (auto _ : state) {
        runOnce(pair.baseline, baseSeconds, basePeaks);
        state.SetIterationTime(runOnce(pair.work, workSeconds, workPeaks));
    }
    const double seconds = median(workSeconds);
    const double base = median(baseSeconds);
    // The library may call this function several times for one size, for its repetitions and while
    // settling the iteration count, and each call adds its own medians to the same entry.
    GoalResults& results = resultsOf(goal);
    Results& atSize = results.bySize[state.range(0)];
    state.counters["base_ms"] = base * 1000.0;
    state.counters["x_base"] = seconds / base;
    atSize.timeRatios.push_back(seconds / base);
    if (const std::optional<double> growth = tenfoldGrowth(results, state.range(0), seconds)) {
        state.counters["x_10x"] = *growth;
    }
    atSize.seconds.push_back(seconds);
    atSize.baseSeconds.push_back(base);
    if (goal.memoryLimit > 0.0 && (pair.memoryOf || heapCounted())) {
        const double peak = median(workPeaks);
        // The floor of one byte avoids dividing by zero when the baseline's peak stays at its
        // start.
        const double memoryRatio = peak / std::max(median(basePeaks), 1.0);
        state.counters["mem_MB"] = peak / 1e6;
        state.counters["x_mem"] = memoryRatio;
        atSize.memoryRatios.push_back(memoryRatio);
    }
}

void medians(benchmark::internal::Benchmark* cases) {
    // UseManualTime makes the times given by SetIterationTime count; otherwise the library would
    // go by its own clock over the loop, baseline and reset included.
    cases->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->DisplayAggregatesOnly();
}

void printGoals() {
    const auto number = [](std::optional<double> value, char format, int decimals) {
        return value ? QByteArray::number(*value, format, decimals) : QByteArray("-");
    };
    std::printf("\n%-36s %8s %9s %7s %7s %8s %7s %7s  %s\n", "goal", "size", "x_base", "limit",
                "x_10x", "base_10x", "x_mem", "limit", "holds");
    bool anyReported = false;
    bool anyBelow = false;
    for (const GoalResults& results : allResults()) {
        const Goal& goal = results.goal;
        for (const auto& [size, atSize] : results.bySize) {
            const double timeRatio = median(atSize.timeRatios);
            const std::optional<double> growth =
                tenfoldGrowth(results, size, median(atSize.seconds));
            // How the baseline grew, for a reader judging the case's growth on this machine.
            const std::optional<double> baseGrowth =
                tenfoldGrowth(results, size, median(atSize.baseSeconds), &Results::baseSeconds);
            const std::optional<double> memoryRatio =
                atSize.memoryRatios.empty() ? std::nullopt
                                            : std::optional<double>(median(atSize.memoryRatios));
            const bool limited = goal.timeLimit > 0.0 || goal.memoryLimit > 0.0;
            // With heldFrom 20000 and reportedFrom 200000, size 2000 is below, 20000 is held to
            // its limits and 200000 is beyond.
            const bool beyond = goal.reportedFrom > 0 && size >= goal.reportedFrom;
            const bool below = size < goal.heldFrom;
            const bool reported = beyond || below;
            anyReported = anyReported || beyond;
            anyBelow = anyBelow || below;
            // The smallest size has no growth and passes. A growth of 12.5 exceeds 11 but still
            // passes beside a baseline growth of 11.5, since 11.5 * 1.1 is 12.65.
            const bool grewLinearly =
                !growth || *growth <= 11.0 || (baseGrowth && *growth <= *baseGrowth * 1.1);
            // A goal on the heap alone compares no times.
            const bool timed = goal.timeLimit > 0.0;
            bool holds = !timed || grewLinearly;
            if (!reported) {
                holds = holds && (!timed || timeRatio <= goal.timeLimit);
                // A missing memory ratio passes, as there is nothing to compare where the heap is
                // not counted.
                holds = holds && (goal.memoryLimit <= 0.0 || !memoryRatio ||
                                  *memoryRatio <= goal.memoryLimit);
            }
            const auto limitOf = [beyond, below](double limit) {
                if (limit <= 0.0) {
                    return QByteArray("-");
                }
                const QByteArray text = QByteArray::number(limit, 'f', 2);
                return beyond ? '(' + text + ')' : below ? '[' + text + ']' : text;
            };
            std::printf(
                "%-36s %8lld %9.2f %7s %7s %8s %7s %7s  %s\n", goal.name,
                static_cast<long long>(size), timeRatio, limitOf(goal.timeLimit).constData(),
                number(growth, 'f', 1).constData(), number(baseGrowth, 'f', 1).constData(),
                number(memoryRatio, 'f', 2).constData(), limitOf(goal.memoryLimit).constData(),
                !limited ? "-" : (holds ? "yes" : "NO"));
        }
    }
    if (anyReported) {
        std::printf(
            "(limit): the ratio is reported at a size no site has; only its growth is "
            "held.\n");
    }
    if (anyBelow) {
        std::printf(
            "[limit]: the ratio is reported at a size below those its goal is set for; only its "
            "growth is held.\n");
    }
}

QString withSiteKeyLines(QStringView text, const WizardSettings& settings) {
    QStringList siteLines;
    QHash<QStringView, qsizetype> siteOfKey;
    siteOfKey.reserve(settings.SiteCount);
    for (int row = 0; row < settings.SiteCount; ++row) {
        siteLines << settings.SiteShortNames[row] + QStringLiteral("EMail=") +
                         settings.SiteEmails[row];
    }
    for (qsizetype site = 0; site < siteLines.size(); ++site) {
        const QStringView line(siteLines[site]);
        // The key keeps its `=`, as in `ABCEMail=`, so a line without one, whose key below comes
        // out empty, cannot match a site. The keys are views into siteLines, whose strings must
        // stay unchanged while the table is used.
        siteOfKey.insert(line.first(line.indexOf(u'=') + 1), site);
    }
    QList<bool> found(siteLines.size(), false);
    QString result;
    result.reserve(text.size() + siteLines.size() * 40);
    const auto addLine = [&result](QStringView line) {
        result += line;
        result += u"\r\n";
    };
    for (const QStringView line : QStringTokenizer(text, u"\r\n")) {
        // Everything after [End] is dropped. Without an [End] line the sites not found are not
        // added.
        if (line == u"[End]") {
            for (qsizetype site = 0; site < siteLines.size(); ++site) {
                if (!found[site]) {
                    addLine(siteLines[site]);
                }
            }
            addLine(line);
            break;
        }
        const auto site = siteOfKey.constFind(line.first(line.indexOf(u'=') + 1));
        if (site != siteOfKey.cend()) {
            found[*site] = true;
            addLine(siteLines[*site]);
        } else {
            addLine(line);
        }
    }
    return result;
}

}  // namespace bench
