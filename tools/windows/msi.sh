#!/usr/bin/env bash
# Builds the installer for deployment tools from a staged folder of the Windows program's files
# (the one the zip is packed from) with wixl.
#   tools/windows/msi.sh <staged folder> <version> <output .msi>
# The version is the product's, up to three numbers; a higher one replaces an installed lower one.
set -euo pipefail
descriptor=$(cd "$(dirname "$0")" && pwd)/qnsyncsetup.wxs
stage=$1
version=$2
output=$(realpath -m "$3")
fragment=$(mktemp --suffix=.wxs)
trap 'rm -f "$fragment"' EXIT
cd "$stage"
# wixl takes sources relative to where it runs: it runs in the staged folder. The program is
# named in the descriptor itself, which gives it its Start-menu entry.
find . -type f ! -path ./qnsyncsetup.exe | LC_ALL=C sort |
    wixl-heat --prefix ./ --directory-ref INSTALLDIR --component-group StagedFiles \
        --var var.Stage --win64 >"$fragment"
wixl --arch x64 -D Stage=. -D Version="$version" -D Win64=yes -o "$output" "$descriptor" "$fragment"
echo "$output"
