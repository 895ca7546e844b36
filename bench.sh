#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench and runs them. Arguments go to the benchmark
# executable, e.g. ./bench.sh --benchmark_filter=UpdateRemote
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/install-deps.sh" build run bench
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release \
    -DQNSYNC_BENCH=ON -DQNSYNC_TESTS=OFF
cmake --build "$root/build-bench" --target qnsync_bench -j"$(nproc)"
exec "$root/build-bench/bench/qnsync_bench" "$@"
