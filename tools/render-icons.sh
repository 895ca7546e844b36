#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG into dist/icons/. The program draws its
# window icon from these, so that no SVG engine loads at start; run this again after the SVG
# changes and commit the PNGs and the Windows icon made from them.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh" icons
svg="$root/dist/com.quintra.qnsyncsetup.svg"
out="$root/dist/icons"
mkdir -p "$out"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$out/com.quintra.qnsyncsetup-$size.png" "$svg"
done
# The Windows program's icon resource holds the same sizes.
python3 "$root/tools/pack-ico.py" "$out/com.quintra.qnsyncsetup.ico" "$out"/com.quintra.qnsyncsetup-*.png
