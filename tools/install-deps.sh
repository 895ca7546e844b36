#!/usr/bin/env bash
# Installs the Debian packages of the named groups, when missing; without a group name, all.
#   tools/install-deps.sh build run      what ./run.sh needs
#   tools/install-deps.sh build run test what ./test.sh needs
# Groups:
#   build        compiler, CMake, Qt's and fontconfig's development files, help2man for the manual
#                page, lupdate for the translators' template
#   run          what the wizard loads at run time: database driver, fonts
#   display      a virtual X display, for xvfb-run -a ./run.sh without a desktop session
#   test         the tests' tools: virtual display, desktop and AppStream validators, ODBC,
#                the Windows cross compiler and Wine, the package tools and lintian, AT-SPI,
#                openbox (a window manager for the screen-reader walk), the Orca screen reader,
#                Qt's own translations, jq (the README's loop over many sites reads the reports
#                with it)
#   bench        Google Benchmark, and Xvfb for the start-up case
#   fuzz         clang with libFuzzer
#   screenshots  tools/screenshots.sh: Xvfb, xdotool, ImageMagick
#   icons        tools/render-icons.sh: rsvg-convert, which renders the icon's PNG sizes
#   windows      tools/windows/build.sh: the cross compiler, what builds Qt from Debian's source,
#                lrelease, and Qt's own translations for the zip
set -euo pipefail

declare -A groups=(
    [build]="cmake g++ make pkg-config ccache qt6-base-dev libgl-dev libfontconfig-dev help2man
             qt6-l10n-tools"
    [run]="libqt6sql6-sqlite fonts-liberation2 fonts-dejavu-core"
    [display]="xvfb xauth"
    [test]="xvfb xauth xdotool x11-utils xclip desktop-file-utils libglib2.0-bin
            unixodbc libqt6sql6-odbc libsqliteodbc
            g++-mingw-w64-x86-64-posix wine64 unzip python3
            appstream dpkg-dev file lintian jq
            dbus at-spi2-core python3-pyatspi openbox orca qt6-translations-l10n"
    [bench]="libbenchmark-dev libxcb1-dev xvfb xauth"
    [fuzz]="clang libclang-rt-14-dev"
    [screenshots]="xvfb xauth x11-utils xdotool imagemagick"
    [icons]="librsvg2-bin python3"
    [windows]="cmake ninja-build ccache pkg-config zip wixl file qt6-base-dev qt6-base-dev-tools
               g++-mingw-w64-x86-64-posix dpkg-dev tcl qt6-l10n-tools qt6-translations-l10n"
)
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    names=("${!groups[@]}")
fi
packages=()
for name in "${names[@]}"; do
    if [ -z "${groups[$name]+set}" ]; then
        echo "install-deps.sh: no group \"$name\"; the groups are: ${!groups[*]}" >&2
        exit 2
    fi
    # shellcheck disable=SC2206  # a group is a list of words
    packages+=(${groups[$name]})
done

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
