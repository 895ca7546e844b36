#!/usr/bin/env bash
# Builds the Windows program on Linux: a shared Qt cross-built once from Debian's own Qt source
# with mingw-w64 into a cache, then qnsyncsetup.exe against it, packed as a portable zip and as an
# MSI for deployment tools.
#   tools/windows/build.sh          the cross Qt when missing, the program, its zip and its MSI
#   tools/windows/build.sh qt       only the cross Qt (the first time about 12 minutes of two cores)
#   tools/windows/build.sh prefix   print the cross Qt's folder when it is complete, else fail
#   tools/windows/build.sh tests    with the cross Qt built: the program, the zip, the MSI and the
#                                   tests that run under Wine, laid out with the zip's files in
#                                   tests-stage/ (tests/windows/wine_core_test.sh runs them)
# The program builds in build-windows/ (QNSYNC_WINDOWS_BUILD to choose another folder) and the
# zip and the MSI land there. The cache is $XDG_CACHE_HOME/qnsyncsetup (~/.cache by default), one
# folder per Qt version and recipe; it counts only once its stamp is written, last.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/windows/cross-qt.sh"
build=${QNSYNC_WINDOWS_BUILD:-$root/build-windows}

# Configures the Windows build of the wizard through Qt's own toolchain file; extra arguments go
# to cmake.
configure_program() {
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DQNSYNC_WERROR=ON "$@"
}

# The DLLs a Windows binary imports that come from the cross Qt or the MinGW runtime, and theirs
# in turn; the system's own DLLs are on every Windows machine and are not shipped.
runtime_dlls() {
    local dirs=("$qt_prefix/bin" "/usr/lib/gcc/$windows_target/"*-posix "/usr/$windows_target/lib")
    local pending=("$@") seen=" " file dll dir
    while [ ${#pending[@]} -gt 0 ]; do
        file=${pending[0]}
        pending=("${pending[@]:1}")
        for dll in $("$windows_target-objdump" -p "$file" | sed -n 's/^\tDLL Name: //p'); do
            case "$seen" in *" $dll "*) continue ;; esac
            seen="$seen$dll "
            for dir in "${dirs[@]}"; do
                if [ -f "$dir/$dll" ]; then
                    echo "$dir/$dll"
                    pending+=("$dir/$dll")
                    break
                fi
            done
        done
    done
}

# What Qt loads at run time, out of sight of the import tables: the platform and style, and the
# database drivers. The window icon is drawn from PNGs, which need no plugin.
qt_plugins=(
    platforms/qwindows.dll styles/qwindowsvistastyle.dll
    sqldrivers/qsqlite.dll sqldrivers/qsqlodbc.dll
)

# The notices of every component the zip's programs, DLLs and translations hold, by the table that
# says which they hold (tools/windows/notices.txt), into the zip's licenses/ folder.
notices_table="$root/tools/windows/notices.txt"

# The folder of a Debian source that the cross Qt was built from.
cached_source() {
    find "$qt_cache/src" -maxdepth 1 -type d -name "$1-*" | head -n 1
}

# A notice's file on this machine, from the table's source column.
notice_source() {
    case "$1" in
        qt:*) echo "$(cached_source qt6-base)/${1#qt:}" ;;
        sqlite:*) echo "$(cached_source sqlite3)/${1#sqlite:}" ;;
        tree:*) echo "$root/${1#tree:}" ;;
        made:*) echo "$build/notices/${1#made:}" ;;
        *) echo "$1" ;;
    esac
}

# Our one change to Qt (patch_qt) as a patch against Debian's source package, and the written
# offer of that source. The patch is patch_qt run on the file as the package's upstream tarball
# has it, and must turn it into the very file that was built: so it applies after Debian's own
# patches, none of which touches that file.
make_qt_change() {
    local work="$build/qt-change" file=src/plugins/platforms/windows/qwindowswindow.cpp
    rm -rf "$work" "$build/notices"
    mkdir -p "$work/a" "$build/notices"
    tar -xJf "$qt_cache"/src/qt6-base_*.orig.tar.xz -C "$work/a" --strip-components=1 \
        --wildcards "*/$file"
    cp -r "$work/a" "$work/b"
    patch_qt "$work/b"
    cmp "$work/b/$file" "$(cached_source qt6-base)/$file"
    {
        cat <<HEADER
Description: Windows platform plugin: builds with OpenGL off
 With OpenGL off, the Windows platform plugin of Qt 6.4 still asks for the
 dynamic-GL feature, which is then not defined at all; the guard asks whether
 it is defined first. Made by patch_qt in tools/windows/cross-qt.sh.
Author: Quintra site support <support@quintra.invalid>
Applies-To: Debian source package qt6-base, version $qt_version
 (apt-get source qt6-base=$qt_version), after Debian's own patches
---
HEADER
        (cd "$work" && diff -u --label "a/$file" --label "b/$file" "a/$file" "b/$file") ||
            [ $? -eq 1 ]
    } >"$build/notices/qt-change"
    sed "s/@QT_VERSION@/$qt_version/g" "$root/tools/windows/SourceOffer.txt" \
        >"$build/notices/source-offer"
}

# The components a file of the zip holds, by the table's "file" lines: $1 its path in the zip.
components_of() {
    local kind pattern components
    while read -r kind pattern components; do
        # shellcheck disable=SC2053  # a line's path may be a pattern
        if [ "$kind" = file ] && [[ $1 == $pattern ]]; then
            echo "$components"
        fi
    done <"$notices_table"
}

# The notices of the components that the staged programs, DLLs and translations hold.
stage_notices() {
    local stage=$1 held=" " file component kind name source
    make_qt_change
    while read -r file; do
        for component in $(components_of "${file#"$stage"/}"); do
            held+="$component "
        done
    done < <(find "$stage" -type f \( -name '*.dll' -o -name '*.exe' -o -name '*.com' \
        -o -name '*.qm' \))
    while read -r kind component name source; do
        if [ "$kind" = notice ] && [[ $held == *" $component "* ]]; then
            mkdir -p "$stage/licenses/$(dirname "$name")"
            cp "$(notice_source "$source")" "$stage/licenses/$name"
        fi
    done <"$notices_table"
}

# The program's translations and Qt's own of the same languages (Qt's .qm files are the same on
# every system), in translations/ beside the program, where it looks for both.
stage_translations() {
    local stage=$1 qm language
    mkdir -p "$stage/translations"
    for qm in "$build"/translations/qnsyncsetup_*.qm; do
        language=${qm##*/qnsyncsetup_}
        language=${language%.qm}
        cp "$qm" "/usr/share/qt6/translations/qtbase_$language.qm" "$stage/translations/"
    done
}

pack_zip() {
    local version stage name plugin
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    name="qnsyncsetup-$version-win64"
    stage="$build/zip/$name"
    rm -rf "$build/zip" "$build/$name.zip"
    mkdir -p "$stage"
    cp "$build/qnsyncsetup.exe" "$build/qnsyncsetup.com" "$root/Notice.txt" "$stage/"
    cp "$root/tools/windows/ReadMe.txt" "$stage/ReadMe.txt"
    local binaries=("$stage/qnsyncsetup.exe" "$stage/qnsyncsetup.com")
    for plugin in "${qt_plugins[@]}"; do
        mkdir -p "$stage/$(dirname "$plugin")"
        cp "$qt_prefix/plugins/$plugin" "$stage/$plugin"
        binaries+=("$stage/$plugin")
    done
    runtime_dlls "${binaries[@]}" | xargs -r cp -t "$stage"
    stage_translations "$stage"
    # Symbols are for a debugger on the build machine; a site gets a zip a third of the size.
    find "$stage" -name '*.dll' -o -name '*.exe' -o -name '*.com' |
        xargs "$windows_target-strip" --strip-unneeded
    stage_notices "$stage"
    # Windows readers expect CR LF in text files; a patch keeps the line ends of what it patches.
    find "$stage/ReadMe.txt" "$stage/licenses" -type f ! -name '*.patch' \
        -exec sed -i 's/\r*$/\r/' {} +
    (cd "$build/zip" && zip -q -r -X "$build/$name.zip" "$name")
    echo "$build/$name.zip"
}

# The installer for deployment tools, beside the zip and made from the zip's own staged folder,
# so that both carry the same files.
pack_msi() {
    local stage version
    stage=$(find "$build/zip" -mindepth 1 -maxdepth 1 -type d)
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    "$root/tools/windows/msi.sh" "$stage" "$version" "$build/$(basename "$stage").msi"
}

build_program() {
    configure_program -DQNSYNC_TESTS=OFF
    cmake --build "$build" -j "$(nproc)" --target qnsyncsetup qnsync_compiled_translations
    pack_zip
    pack_msi
}

# The tests beside a copy of the zip's files, as the program itself finds them on Windows.
build_tests() {
    configure_program -DQNSYNC_TESTS=ON
    cmake --build "$build" -j "$(nproc)" --target qnsyncsetup qnsync_compiled_translations \
        windows_tests
    local zip stage="$build/tests-stage"
    zip=$(pack_zip)
    pack_msi >/dev/null
    rm -rf "$stage"
    cp -r "$build/zip/$(basename "$zip" .zip)" "$stage"
    cp "$build"/tests/test_*.exe "$stage/"
    runtime_dlls "$build"/tests/test_*.exe | xargs -r cp -n -t "$stage"
    echo "$zip"
}

# One cross Qt build at a time per cache: a second one waits for the first and then finds the
# cache complete.
cross_qt() {
    mkdir -p "$cache_root"
    exec 9>"$cache_root/build.lock"
    if ! flock -n 9; then
        echo "Another build of the cross Qt is running ($cache_root/build.lock): waiting." >&2
        flock 9
    fi
    qt_complete || build_cross_qt
}

case "${1:-all}" in
    prefix)
        qt_complete || exit 1
        echo "$qt_prefix"
        ;;
    qt)
        "$root/tools/install-deps.sh" windows
        cross_qt
        ;;
    all)
        "$root/tools/install-deps.sh" windows
        cross_qt
        build_program
        ;;
    tests)
        qt_complete || { echo "The cross Qt is not built: run $0 qt" >&2; exit 1; }
        build_tests
        ;;
    *)
        echo "usage: $0 [qt|prefix|tests]" >&2
        exit 2
        ;;
esac
