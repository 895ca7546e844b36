#include "BenchSupport.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>
#include <vector>

#include "tools/SqlScript.h"

namespace bench {

namespace {

void Require(bool ok, const QSqlError& error) {
    if (!ok) {
        throw std::runtime_error(error.text().toStdString());
    }
}

std::map<std::string, std::vector<double>>& Samples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

}  // namespace

void EnsureGuiApplication() {
    if (QApplication::instance()) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "qnsync_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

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

void RecordSample(const std::string& key, double seconds) {
    Samples()[key].push_back(seconds);
}

void SetRatio(benchmark::State& state, const char* counter, double seconds,
              const std::string& baselineKey) {
    const auto found = Samples().find(baselineKey);
    if (found == Samples().end()) {
        return;
    }
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    state.counters[counter] = seconds / sorted[sorted.size() / 2];
}

void CompareWith(benchmark::State& state, double seconds, const char* baseline, const char* self,
                 int64_t smallSize) {
    SetRatio(state, "x_base", seconds, CaseKey(baseline, state.range(0)));
    if (state.range(0) != smallSize) {
        SetRatio(state, "x_small", seconds, CaseKey(self, smallSize));
    }
}

double MeasureActivation(benchmark::State& state, const std::string& key, WizardPage& page,
                         QNSyncWinzardMod& module) {
    return Measure(state, key, [&] {
        page.RunActivation();
        module.ReleaseHandles();
    });
}

void Medians(benchmark::internal::Benchmark* cases) {
    cases->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly();
}

std::string CaseKey(const char* name, int64_t size) {
    return std::string(name) + "/" + std::to_string(size);
}

}  // namespace bench
