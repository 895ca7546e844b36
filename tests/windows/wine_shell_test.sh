#!/usr/bin/env bash
# Cross-compiles the Windows shell units with their check program and runs it under Wine, in a
# scratch Wine prefix and home of its own so that nothing lands in the user's real ones.
# Usage: wine_shell_test.sh <source folder> <work folder>
set -euo pipefail
source_dir=$1
work_dir=$2
compiler=${QNSYNC_MINGW_CXX:-x86_64-w64-mingw32-g++-posix}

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
    "$source_dir/support/win/WinShell.cpp" "$source_dir/support/win/LinkNames.cpp" \
    "$source_dir/tests/windows/shell_check.cpp" \
    -o "$program" -lole32 -luuid -lshell32

unset DISPLAY WAYLAND_DISPLAY
. "$source_dir/tests/windows/scratch_wine.sh"
timeout 300 "$wine" "$program"

# The desktop folder Wine gave the program lies inside the scratch folder.
if [ -z "$(find "$scratch" -name 'Vantrel.lnk' -type f)" ]; then
    echo "FAIL  no shortcut found inside the scratch prefix $scratch" >&2
    exit 1
fi
