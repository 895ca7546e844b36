// The whole preferences update (read the user's row, split, set the e-mail keys, rebuild, save)
// on stored texts of 2,000, 20,000 and 200,000 lines, beside a plain read and write of the same
// row. Counters: x_raw is the update's time over the median of the plain read and write of the
// same text; x_2000 is its time over the median 2,000-line update, which grows with the line count
// when the update is linear (about 10 for 20,000 lines).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "prefs/PreferencesText.h"
#include "prefs/PreferencesUpdate.h"
#include "tools/SqlScript.h"
#include "wizard/QNSyncWinzardMod.h"

namespace {

const QString UserName = QStringLiteral("Bench User");
constexpr double AnyStamp = 36954.43819;

void Require(bool ok, const QSqlError& error) {
    if (!ok) {
        throw std::runtime_error(error.text().toStdString());
    }
}

QSqlQuery Run(QSqlDatabase& db, const QString& sql, const QVariantList& parameters = {}) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    Require(query.prepare(sql), query.lastError());
    for (const QVariant& value : parameters) {
        query.addBindValue(value);
    }
    Require(query.exec(), query.lastError());
    return query;
}

// Runs `work` on a connection of its own that is closed again before returning.
void WithConnection(const QString& path, const std::function<void(QSqlDatabase&)>& work) {
    const QString name = QStringLiteral("bench-preferences");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        Require(db.open(), db.lastError());
        work(db);
    }
    QSqlDatabase::removeDatabase(name);
}

// Key lines of about 50 characters, so that 200,000 lines make about 10 MB; the two sections
// the update writes into sit in the middle and near the end.
QString StoredText(int lineCount) {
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

// A sales database file in a folder of its own, holding one user with a long preferences text.
class SiteFile {
public:
    explicit SiteFile(int lineCount) : path_(dir_.filePath(QStringLiteral("site.qnd"))) {
        QFile schema(QStringLiteral(QNSYNC_SOURCE_DIR "/tools/demo/schema.sql"));
        if (!dir_.isValid() || !schema.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot lay out the site file");
        }
        const QString script = QString::fromUtf8(schema.readAll());
        WithConnection(path_, [&](QSqlDatabase& db) {
            for (const QString& statement : SplitSqlStatements(script)) {
                Run(db, statement);
            }
            Run(db,
                QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, Time_Stamp) "
                               "VALUES (?, 1, ?, 0)"),
                {UserName, StoredText(lineCount)});
        });
    }

    const QString& Path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// What any update of the row costs at the least: open the file, read the row, write it back.
void RawReadWrite(const QString& path) {
    WithConnection(path, [](QSqlDatabase& db) {
        QSqlQuery read =
            Run(db, QStringLiteral("Select * From qn_users Where Name = ?"), {UserName});
        if (!read.next()) {
            throw std::runtime_error("the user row is missing");
        }
        const QString stored = read.value(QStringLiteral("Preferences")).toString();
        const QVariant userId = read.value(QStringLiteral("UserID"));
        read.finish();
        Run(db,
            QStringLiteral("UPDATE qn_users SET Preferences = ?, Time_Stamp = ? WHERE UserID = ?"),
            {stored, AnyStamp, userId});
    });
}

void UpdateOnce(QNSyncWinzardMod& module, PreferencesText& text) {
    UpdateRemote(module, text);
    module.ReleaseHandles();  // closes the file, as the raw case does
}

QNSyncWinzardMod Module(const QString& path) {
    QNSyncWinzardMod module;
    WizardSettings& settings = module.Settings;
    settings.DatabasePath = path;
    settings.SyncUser = UserName;
    settings.SyncPath = QStringLiteral("D:\\SYNC");
    settings.ErrorsTo = QStringLiteral("ops");
    settings.SiteCount = 2;
    settings.EnsureSiteRow(1);
    settings.SiteShortNames[0] = QStringLiteral("East");
    settings.SiteEmails[0] = QStringLiteral("a1");
    settings.SiteShortNames[1] = QStringLiteral("West");
    settings.SiteEmails[1] = QStringLiteral("a2");
    return module;
}

// Seconds per run of every measurement of each case so far, so that a case can be set beside
// the median of another one measured earlier in the same run; the median keeps a stray slow
// sample on a busy machine from skewing the ratio.
std::map<std::string, std::vector<double>>& Samples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

std::string CaseKey(const char* name, int64_t lineCount) {
    return std::string(name) + "/" + std::to_string(lineCount);
}

void SetRatio(benchmark::State& state, const char* counter, double seconds,
              const std::string& other) {
    const auto found = Samples().find(other);
    if (found == Samples().end()) {
        return;
    }
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    state.counters[counter] = seconds / sorted[sorted.size() / 2];
}

// Times the loop of `work` and records the seconds per run under `key`.
template <class Work>
double Measure(benchmark::State& state, const std::string& key, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        work();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double seconds = elapsed.count() / double(state.iterations());
    Samples()[key].push_back(seconds);
    state.counters["lines"] = double(state.range(0));
    return seconds;
}

void BM_RawReadWrite(benchmark::State& state) {
    try {
        const SiteFile site(int(state.range(0)));
        Measure(state, CaseKey("raw", state.range(0)), [&] { RawReadWrite(site.Path()); });
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void BM_UpdateRemote(benchmark::State& state) {
    try {
        const SiteFile site(int(state.range(0)));
        QNSyncWinzardMod module = Module(site.Path());
        PreferencesText text;
        const double seconds =
            Measure(state, CaseKey("update", state.range(0)), [&] { UpdateOnce(module, text); });
        SetRatio(state, "x_raw", seconds, CaseKey("raw", state.range(0)));
        if (state.range(0) != 2000) {
            SetRatio(state, "x_2000", seconds, CaseKey("update", 2000));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace

// The raw cases run first, so each update case finds its baseline already measured. The
// medians of the repetitions are what to read on a machine that is doing other work.
BENCHMARK(BM_RawReadWrite)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_UpdateRemote)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly();
