#!/usr/bin/env bash
# Builds the wizard with its tests (AddressSanitizer, UndefinedBehaviorSanitizer, warnings as
# errors) into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DQNSYNC_WERROR=ON -DQNSYNC_SANITIZE=ON -DQNSYNC_TESTS=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
