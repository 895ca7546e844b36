// Runs the benchmark cases, then prints the goals they are held to, each with its ratios from
// this run. The exit status is 0 whether or not every goal holds: the table says which.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::PrintGoals();
    return 0;
}
