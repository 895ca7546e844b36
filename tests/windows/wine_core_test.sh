#!/usr/bin/env bash
# The Windows build, checked under Wine where the cross Qt is built: the program, its zip, and the
# core's tests compiled for Windows against that Qt, all with warnings as errors; then the tests run
# under Wine on a virtual display, and the unpacked zip is started there with nothing but its own
# files.
#
# The tests' files live in a temporary folder with a blank and letters beyond ASCII in its name,
# on drive C:, and each test runs once over Qt's SQLite driver and once over ODBC: Wine hands ODBC
# to the host's unixODBC and its SQLite3 driver. That host driver takes the program's
# "file:C%3A/..." as a path relative to the current folder, so the tests run in a folder whose
# "C:" and "Z:" are links to what those drives are in Wine: the one mapping to Unix paths that a
# Windows build of the driver would not need.
#
# The zip's notices, both programs' resources, the console companion under cmd and arguments
# outside the ANSI code page are checked next (tests/windows/shipping_checks.sh).
#
# With the Linux program and the demo site given, the unpacked program is then walked from page 1
# to Finish by real input events, beside the Linux program on the same fixtures
# (tests/walk/walk_wizard.py), and what the two leave is compared; and the MSI beside the zip is
# installed, upgraded and removed (tests/windows/wine_msi_checks.sh).
#
# Usage: wine_core_test.sh <source folder> <work folder> [<Linux program> <demo folder>]
# Fails when the cross Qt is not built: ./test.sh builds it first.
set -euo pipefail
source_dir=$1
work_dir=$2
linux_program=${3:-}
demo_dir=${4:-}

if ! qt_prefix=$("$source_dir/tools/windows/build.sh" prefix); then
    echo "FAIL  the cross-built Qt is missing: ./test.sh builds it, or tools/windows/build.sh qt"
    exit 1
fi
# Everything from here on draws windows: on a display of its own. The display is not reset when
# its last client leaves: Wine's processes all end at each "wineserver -k", and a reset then can
# close the connection of a program starting just as it runs ("X connection broken").
if [ -z "${QNSYNC_WINE_DISPLAY:-}" ]; then
    exec env QNSYNC_WINE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

build="$work_dir/build"
mkdir -p "$work_dir"
QNSYNC_WINDOWS_BUILD="$build" "$source_dir/tools/windows/build.sh" tests >"$work_dir/build.log" 2>&1 ||
    { tail -n 60 "$work_dir/build.log"; echo "FAIL  the Windows build failed (log: $work_dir/build.log)"; exit 1; }
zip=$(tail -n 1 "$work_dir/build.log")

. "$source_dir/tests/windows/scratch_wine.sh"
"$wineserver" -w

# Wine takes the temporary folder from the user's environment in its registry.
temp_dir='C:\Temp\Zweigstelle Köln'
mkdir -p "$WINEPREFIX/drive_c/Temp/Zweigstelle Köln"
for variable in TEMP TMP; do
    "$wine" reg add 'HKCU\Environment' /v "$variable" /d "$temp_dir" /f >/dev/null
done
drives="$scratch/drives"
mkdir -p "$drives"
ln -s "$WINEPREFIX/drive_c" "$drives/C:"
ln -s / "$drives/Z:"

# A Unix path as the Windows programs name it: Wine's drive Z: is the root.
winepath_w() {
    local path=${1//\//\\}
    echo "Z:$path"
}

failed=()
for test in "$build"/tests-stage/test_*.exe; do
    name=$(basename "$test" .exe)
    echo "=== $name"
    # Qt Test's own console output does not reach a pipe under Wine: it writes to a file.
    result="$scratch/$name.txt"
    (cd "$drives" && timeout 900 "$wine" "$test" -o "$(winepath_w "$result"),txt") || failed+=("$name")
    grep -v "^PASS   :" "$result" 2>/dev/null || echo "FAIL  $name wrote no results"
done

# The unpacked zip, in a folder with a blank and letters beyond ASCII, started with nothing else
# on the search path: it answers --version and opens its first page.
site="$WINEPREFIX/drive_c/Quintra Sites/Zweigstelle Köln"
mkdir -p "$site"
unzip -q "$zip" -d "$site"
program=$(find "$site" -name qnsyncsetup.exe)
echo "=== the unpacked zip"
version=$(cd "$(dirname "$program")" && timeout 120 "$wine" "$program" --version | tr -d '\r') ||
    true
echo "--version: $version"
[[ "$version" == qnsyncsetup* ]] || failed+=("zip --version")
# In German from the zip's own translations, the toolkit's headings too.
help=$(cd "$(dirname "$program")" &&
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 timeout 120 "$wine" "$program" --help | tr -d '\r') || true
if [[ "$help" == *"Aufruf: qnsyncsetup [Optionen]"* && "$help" == *$'\nOptionen:\n'* ]]; then
    echo "PASS  the unpacked zip speaks German"
else
    echo "FAIL  the unpacked zip's --help under a German locale:"
    echo "$help"
    failed+=("zip German")
fi
(cd "$(dirname "$program")" && exec "$wine" "$program") >"$scratch/program.log" 2>&1 &
if timeout 300 xdotool search --sync --onlyvisible --name 'Vantrel Database Setup' >/dev/null; then
    echo "PASS  page 1 is shown from the unpacked zip"
else
    echo "FAIL  page 1 did not open from the unpacked zip:"
    cat "$scratch/program.log"
    failed+=("zip start")
fi
"$wineserver" -k >/dev/null 2>&1 || true
wait || true

# What shipping the zip needs: notices, resources, the console companion, whole arguments.
"$source_dir/tests/windows/shipping_checks.sh" "$source_dir" "$zip" "$program" "$wine" ||
    failed+=("shipping")
"$wineserver" -k >/dev/null 2>&1 || true

if [ -n "$linux_program" ]; then
    echo "=== the walk, the Linux program and the unpacked Windows program"
    timeout 1200 python3 "$source_dir/tests/walk/walk_wizard.py" "$linux_program" "$demo_dir" \
        "$program" || failed+=("walk")
    "$wineserver" -k >/dev/null 2>&1 || true
fi

if [ -n "$demo_dir" ]; then
    echo "=== the installer"
    . "$source_dir/tests/windows/wine_msi_checks.sh"
    check_msi "$zip" "$demo_dir"
    "$wineserver" -k >/dev/null 2>&1 || true
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAIL  under Wine: ${failed[*]}"
    exit 1
fi
echo "PASS  every Windows check under Wine"
