#!/usr/bin/env bash
# The Windows zip's notices, by the table of what each of its programs, DLLs and translations
# holds (tools/windows/notices.txt): every such file in the zip has its line in the table, every
# component it holds has each of its notices in licenses/, not empty, and the table names no file
# the zip lacks (a line with a pattern may match none). Our change to Qt goes as a patch naming the Debian source package and version it
# applies to, with a written offer of that source.
#
# Usage: zip_notices_check.sh <zip> <table> <Debian version of qt6-base>
# Exit 1 with a line for each fault.
set -euo pipefail
zip=$1
table=$2
qt_version=$3

listing=$(unzip -Z1 "$zip")
top=${listing%%/*}  # the zip's one folder
status=0
fail() {
    echo "FAIL  $*"
    status=1
}
in_zip() {
    grep -qxF "$top/$1" <<<"$listing" && [ -n "$(unzip -p "$zip" "$top/$1" | head -c 1)" ]
}

declare -A notices
patterns=()
while read -r kind name notice rest; do
    case "$kind" in
        notice) notices[$name]+="$notice " ;;
        file) patterns+=("$name|$notice $rest") ;;
    esac
done <"$table"

# The components a file of the zip holds, by the table's lines whose path or pattern it matches.
components_of() {
    local line
    for line in "${patterns[@]}"; do
        # shellcheck disable=SC2053  # a line's path may be a pattern
        [[ $1 == ${line%%|*} ]] && echo "${line#*|}"
    done
    return 0
}

while read -r path; do
    file=${path#"$top"/}
    case "$file" in
        *.dll | *.exe | *.com | *.qm) ;;
        *) continue ;;
    esac
    components=$(components_of "$file")
    if [ -z "$components" ]; then
        fail "$file is in the zip, but the notices table does not say what it holds"
        continue
    fi
    for component in $components; do
        if [ -z "${notices[$component]+set}" ]; then
            fail "$file holds $component, which has no notice in the table"
            continue
        fi
        for notice in ${notices[$component]}; do
            in_zip "licenses/$notice" ||
                fail "$file holds $component, but the zip lacks its notice licenses/$notice"
        done
    done
done <<<"$listing"

# A line that names one file, not a pattern, names one the zip holds.
for line in "${patterns[@]}"; do
    file=${line%%|*}
    case "$file" in
        *[*?[]*) ;;
        *) in_zip "$file" || fail "the notices table names $file, which the zip lacks" ;;
    esac
done

text() { unzip -p "$zip" "$top/$1" 2>/dev/null | tr -d '\r'; }
text licenses/Qt/qt6-base-windows-opengl-off.patch |
    grep -qF "Applies-To: Debian source package qt6-base, version $qt_version" ||
    fail "the patch to Qt does not name the source package qt6-base $qt_version"
text licenses/Qt/qt6-base-windows-opengl-off.patch | grep -q '^+++ b/src/' ||
    fail "the patch to Qt holds no change"
text licenses/Qt/SourceOffer.txt | grep -qF "apt-get source qt6-base=$qt_version" ||
    fail "the written offer does not name the source package qt6-base $qt_version"
text ReadMe.txt | grep -qF "qt6-base-windows-opengl-off.patch" ||
    fail "ReadMe.txt does not say that Qt is modified, and where the change is"

[ $status -eq 0 ] && echo "PASS  every program, DLL and translation of the zip has its notices"
exit $status
