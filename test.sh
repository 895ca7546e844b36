#!/usr/bin/env bash
# Builds the wizard with its tests twice and runs the tests on both builds:
#   build/          Debug with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-release/  Release, as a distribution would build it, with the benchmarks compiled (not
#                   run: ./bench.sh does that) so that a change cannot leave them broken
# Both treat compiler warnings as errors. Arguments go to ctest, e.g. ./test.sh -R test_page1.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh build run test windows bench
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DQNSYNC_WERROR=ON -DQNSYNC_SANITIZE=ON -DQNSYNC_TESTS=ON
cmake --build build -j "$jobs"
# The Windows checks (test_windows_core) run against the cross-built Qt: built into its cache
# when they are among the tests asked for and the cache is missing.
if ctest --test-dir build -N "$@" | grep -qw test_windows_core; then
    tools/windows/build.sh qt
fi
ctest --test-dir build --output-on-failure -j "$jobs" "$@"

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQNSYNC_WERROR=ON -DQNSYNC_SANITIZE=OFF \
    -DQNSYNC_TESTS=ON -DQNSYNC_BENCH=ON
cmake --build build-release -j "$jobs"
# The Windows checks build with their own compiler whatever this build's type: run once, above.
ctest --test-dir build-release --output-on-failure -j "$jobs" -E '^test_windows_' "$@"
