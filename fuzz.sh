#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each on its seed corpus for a bounded time (FUZZ_SECONDS, default 60).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh build fuzz
seconds="${FUZZ_SECONDS:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQNSYNC_FUZZ=ON -DQNSYNC_SANITIZE=ON -DQNSYNC_TESTS=OFF
cmake --build build-fuzz -j "$(nproc)" --target fuzz_preferences_text fuzz_note_file
for target in fuzz_preferences_text fuzz_note_file; do
    corpus="build-fuzz/corpus/${target}"
    mkdir -p "$corpus"
    echo "== ${target}: ${seconds}s"
    "build-fuzz/fuzz/${target}" -max_total_time="$seconds" -max_len=65536 \
        "$corpus" "fuzz/corpus/${target}"
done
