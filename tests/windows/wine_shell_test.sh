#!/usr/bin/env bash
# Cross-compiles the Windows shell units with their check program and runs it under Wine, in a
# scratch Wine prefix and home of its own so that nothing lands in the user's real ones.
# Usage: wine_shell_test.sh <source folder> <work folder>
# Exit 77 (skipped) only when Wine cannot start at all.
set -euo pipefail
source_dir=$1
work_dir=$2
compiler=${QNSYNC_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
wine=${QNSYNC_WINE:-/usr/lib/wine/wine64}
wineserver=${QNSYNC_WINESERVER:-/usr/lib/wine/wineserver}

if ! command -v "$compiler" >/dev/null; then
    echo "The Windows cross compiler $compiler is missing: run tools/install-deps.sh." >&2
    exit 1
fi
mkdir -p "$work_dir"
program="$work_dir/shell_check.exe"
# Linked statically, the program needs no DLL beyond those Wine brings.
"$compiler" -std=c++20 -municode -static -O1 \
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Werror \
    -I"$source_dir" \
    "$source_dir/support/win/WinShell.cpp" "$source_dir/tests/windows/shell_check.cpp" \
    -o "$program" -lole32 -luuid -lshell32

if [ ! -x "$wine" ]; then
    echo "SKIPPED: Wine cannot start: $wine is not installed (tools/install-deps.sh installs wine64)."
    exit 77
fi

scratch=$(mktemp -d "$work_dir/wine.XXXXXX")
export WINEPREFIX="$scratch/prefix" HOME="$scratch/home" WINELOADER="$wine"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="  # no runtime installers asked for
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
cleanup() {
    "$wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# The first start fills the prefix; it is slow, so it happens once for all the cases.
if ! timeout 400 "$wine" wineboot --init >"$scratch/wineboot.log" 2>&1; then
    echo "SKIPPED: Wine cannot start in a fresh prefix:"
    cat "$scratch/wineboot.log"
    exit 77
fi
timeout 300 "$wine" "$program"

# The desktop folder Wine gave the program lies inside the scratch folder.
if [ -z "$(find "$scratch" -name 'Vantrel.lnk' -type f)" ]; then
    echo "FAIL  no shortcut found inside the scratch prefix $scratch" >&2
    exit 1
fi
