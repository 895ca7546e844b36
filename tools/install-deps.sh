#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the wizard need, when missing;
# given package names, only those.
set -euo pipefail

packages=(
    cmake g++ make pkg-config ccache
    qt6-base-dev libqt6sql6-sqlite libgl-dev
    fonts-liberation2 fonts-dejavu-core
    xvfb xauth x11-utils xdotool imagemagick
    desktop-file-utils libglib2.0-bin
    libbenchmark-dev clang libclang-rt-14-dev
    unixodbc libqt6sql6-odbc libsqliteodbc
    g++-mingw-w64-x86-64-posix wine64
    libqt6svg6 appstream dpkg-dev file
    libxcb1-dev
    dbus at-spi2-core python3-pyatspi
)
[ $# -eq 0 ] || packages=("$@")

missing=()
for package in "${packages[@]}"; do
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
