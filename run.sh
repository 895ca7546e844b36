#!/usr/bin/env bash
# Builds the wizard into build/, lays out the demo site in build/demo/ and starts the wizard
# there. The demo databases are made afresh on every start.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build
cmake --build build -j "$(nproc)" --target qnsyncsetup makeqnd
rm -f build/demo/*.qnd
cmake --build build --target demosite
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display is available (DISPLAY is not set). Start it from a desktop session," >&2
    echo "or under a virtual one:  xvfb-run -a ./run.sh" >&2
    exit 1
fi
cd build/demo
exec ../qnsyncsetup
