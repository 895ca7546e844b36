#!/usr/bin/env bash
# What an organisation needs to ship the Windows zip, checked on the zip and on its copy unpacked
# under Wine: every component's notice, with our change to Qt and the offer of its source (and
# the check itself failing on a zip that lacks one or holds an unknown DLL); the icon, version
# and manifest of both programs; the console companion under cmd, typed and in a batch file; a
# path outside the ANSI code page reaching the program whole and told as Windows writes paths;
# and a missing ODBC plugin told as that file missing.
#
# Usage: shipping_checks.sh <source folder> <zip> <unpacked qnsyncsetup.exe> <wine>
# Run with WINEPREFIX set (tests/windows/scratch_wine.sh); exit 1 when a check fails.
set -euo pipefail
source_dir=$1
zip=$2
program=$3
wine=$4
folder=$(dirname "$program")
. "$source_dir/tools/windows/cross-qt.sh"
failed=()

echo "=== the notices of the zip"
table="$source_dir/tools/windows/notices.txt"
"$source_dir/tests/windows/zip_notices_check.sh" "$zip" "$table" "$qt_version" || failed+=(notices)
# The check fails where a DLL is unknown or a notice is missing, Qt's translations' among them.
doctored=$(mktemp -d)
top=$(unzip -Z1 "$zip" | awk -F/ 'NR == 1 { print $1 }')
cp "$zip" "$doctored/doctored.zip"
mkdir -p "$doctored/$top/translations"
cp "$folder/Qt6Sql.dll" "$doctored/$top/Qt6Extra.dll"
cp "$folder/Notice.txt" "$doctored/$top/translations/qtbase_xx.qm"
# zip -d ends with 12 where the zip lacks a name already.
(cd "$doctored" && zip -q doctored.zip "$top/Qt6Extra.dll" "$top/translations/qtbase_xx.qm" &&
    for notice in PCRE2/LICENCE Qt-translations/debian-copyright.txt; do
        zip -q -d doctored.zip "$top/licenses/$notice" >/dev/null || [ $? -eq 12 ]
    done)
told=$("$source_dir/tests/windows/zip_notices_check.sh" "$doctored/doctored.zip" "$table" \
    "$qt_version" || true)
rm -rf "$doctored"
for fault in "Qt6Extra.dll is in the zip, but the notices table does not say" \
    "Qt6Core.dll holds PCRE2, but the zip lacks its notice licenses/PCRE2/LICENCE" \
    "qtbase_xx.qm holds Qt-translations, but the zip lacks its notice licenses/Qt-translations/"; do
    if grep -qF "$fault" <<<"$told"; then
        echo "PASS  the check finds: $fault"
    else
        echo "FAIL  the check does not find: $fault"
        failed+=("notices check")
    fi
done

version=$(cd "$folder" && timeout 120 "$wine" "$program" --version | tr -d '\r') || true
for binary in "$program" "$folder/qnsyncsetup.com"; do
    python3 "$source_dir/tests/windows/resources_check.py" "$windows_target-windres" "$binary" \
        "$source_dir/dist/icons" "${version#qnsyncsetup }" || failed+=("resources of $binary")
done

python3 "$source_dir/tests/windows/console_check.py" "$wine" "$folder" "$version" ||
    failed+=(console)

echo "=== a path outside the ANSI code page, and a missing ODBC plugin"
# Ł and ź are not in code page 1252: an argument taken from the ANSI argv loses them.
sites="$WINEPREFIX/drive_c/Sites/Łódź"
mkdir -p "$sites/sync"
cp "$folder/Notice.txt" "$sites/QNSync.exe"  # the engine is only named, never started
{
    printf '\0\1\0\0Standard Jet DB'
    head -c 2029 /dev/zero
} >"$sites/jet.qnd"
sed 's/$/\r/' >"$sites/site.ini" <<'INI'
[DatabaseSetup]
DbType = as found
OsChoice = Windows NT/W2K/XP
SyncVia = Network
AppVersion = 5
ExePath = C:\Sites\Łódź\QNSync.exe
DatabasePath = C:\Sites\Łódź\jet.qnd
SyncUser = SYNCEAST

[IntervalSetup]
IntervalValue = 2
IntervalUnit = Hours
Days = Mon,Fri
Exit = yes
Wait = no

[TimeSetup]
Hours = 8,17
Minutes = 15

[NetworkSetup]
SyncPath = C:\Sites\Łódź\sync\

[Completion]
Reset = as found
ShortcutName = Vantrel
INI
# The refusal each copy gives for the site's Jet file: $1 the copy's folder.
refusal() {
    (cd "$1" && LC_ALL=C.UTF-8 timeout 120 "$wine" qnsyncsetup.com \
        --answers 'C:\Sites\Łódź\site.ini' --dry-run 2>&1 >/dev/null | tr -d '\r') || true
}
expect_refusal() {
    local what=$1 told=$2 text
    shift 2
    for text in "$@"; do
        if ! grep -qF "$text" <<<"$told"; then
            echo "FAIL  $what: the refusal does not say \"$text\":"
            echo "$told"
            failed+=("$what")
            return
        fi
    done
    echo "PASS  $what"
}
# The log line, in UTF-8 as the message is, quotes the text with its backslashes doubled.
expect_refusal "the answers file and the database in C:\\Sites\\Łódź reach the program whole" \
    "$(refusal "$folder")" "'C:\\Sites\\Łódź\\jet.qnd' is a Jet database" \
    "install the 64-bit Access Database Engine" \
    "qnsync.db: database step failed: \"'C:\\\\Sites\\\\Łódź\\\\jet.qnd' is a Jet database"
without="$WINEPREFIX/drive_c/Without ODBC plugin"
cp -r "$folder" "$without"
rm "$without/sqldrivers/qsqlodbc.dll"
told=$(refusal "$without")
expect_refusal "a copy without its ODBC plugin says that file is missing" "$told" \
    "'C:\\Sites\\Łódź\\jet.qnd' needs this program's ODBC database plugin" \
    "C:\\Without ODBC plugin\\sqldrivers\\qsqlodbc.dll, which is missing"
if grep -qF "Access Database Engine" <<<"$told"; then
    echo "FAIL  a copy without its ODBC plugin asks for the Access Database Engine"
    failed+=("missing plugin")
fi
rm -rf "$without" "$WINEPREFIX/drive_c/Sites"

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAIL  shipping the zip: ${failed[*]}"
    exit 1
fi
echo "PASS  the zip can be shipped"
