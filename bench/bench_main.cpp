// Runs the benchmark cases, then prints the goals they are held to, each with its ratios from
// this run. The exit status is 0 whether or not every goal holds: the table says which.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchSupport.h"

int main(int argc, char** argv) {
    if (const int status = bench::page5FirstLoad(argc, argv); status >= 0) {
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The page cases need a GUI application. It lives here, not in a static, so that it is gone
    // before Qt's own globals (the database connections among them) are destroyed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printGoals();
    return 0;
}
