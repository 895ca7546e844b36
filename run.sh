#!/usr/bin/env bash
# Builds the wizard optimised into build-run/ (a folder of its own, so that the test builds stay
# as they are), lays out the demo site in build-run/demo/ and starts the wizard there. The demo
# databases are made afresh on every start.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh build run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DQNSYNC_TESTS=OFF
cmake --build build-run -j "$(nproc)" --target qnsyncsetup makeqnd
rm -f build-run/demo/*.qnd
cmake --build build-run --target demosite
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display is available (DISPLAY is not set). Start it from a desktop session," >&2
    echo "or under a virtual one:  tools/install-deps.sh display && xvfb-run -a ./run.sh" >&2
    exit 1
fi
cd build-run/demo
exec ../qnsyncsetup
