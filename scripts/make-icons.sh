#!/usr/bin/env bash
# Draws the program's icon in the desktop's usual sizes from its SVG; run it when the SVG changes
# and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh librsvg2-bin
svg=resources/icons/tavir-quantitativ.svg
for size in 16 22 24 32 48 64 128 256; do
    folder=resources/icons/hicolor/${size}x${size}/apps
    mkdir -p "$folder"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$folder/tavir-quantitativ.png"
done
