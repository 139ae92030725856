#!/usr/bin/env bash
# Installs the package built by scripts/package.sh with only what it depends on, runs the
# installed program as a user would, from the command line and in the editor on a virtual
# display, and removes the package again. Needs root (or sudo).
# Usage: scripts/try-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-package}
deb=$(ls "$PWD/$build_dir"/tavir-quantitativ_*.deb)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# xauth: xvfb-run hands the display to the program with it.
scripts/install-packages.sh devscripts appstream xvfb xauth x11-utils

DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -qq tavir-quantitativ >/dev/null' EXIT

program=/usr/bin/tavir-quantitativ
example=/usr/share/tavir-quantitativ/examples/Beispiel.quant
# Control flow integrity (the CET note) stays off the list: the linker keeps the note only when
# every object carries it, which the system's start files and libraries here do not.
modules=(/usr/lib/*/tavir-quantitativ/tavir-editor.so /usr/lib/*/tavir-quantitativ/tavir-view.so)
hardening-check --quiet --nocfprotection "$program" "${modules[@]}"
"$program" --version
"$program" --pruefen "$example"
# The program writes no files below the folder for temporary files.
probe="$PWD/$build_dir/probe"
mkdir -p "$probe"
"$program" --report "Diagramm - Monatswerte" "$example" --ziel "$probe/Diagramm.pdf"
head -c 5 "$probe/Diagramm.pdf" | grep -q '%PDF-'
for file in /usr/share/applications/tavir-quantitativ.desktop \
    /usr/share/mime/packages/tavir-quantitativ.xml \
    /usr/share/icons/hicolor/scalable/apps/tavir-quantitativ.svg \
    /usr/share/man/man1/tavir-quantitativ.1.gz \
    /usr/share/man/de/man1/tavir-quantitativ.1.gz \
    /usr/share/tavir-quantitativ/tavir-quantitativ.htm \
    /usr/share/tavir-quantitativ/chart.min.js; do
    [ -e "$file" ] || { echo "Fehlt im Paket: $file" >&2; exit 1; }
done
appstreamcli validate --no-net /usr/share/metainfo/de.tavir.quantitativ.metainfo.xml >/dev/null

# The editor opens the installed example: only an opened file stands in the window's title.
# A home and a runtime folder of their own keep the user's desktop files out of it.
session=$(mktemp -d)
mkdir -m 700 "$session/runtime"
HOME=$session XDG_RUNTIME_DIR=$session/runtime xvfb-run -a -s '-screen 0 1280x1024x24' \
    bash -c '"$1" "$2" & editor=$!
        for _ in $(seq 60); do
            if xwininfo -root -tree | grep -qF -- " - $2\""; then
                kill "$editor"; exit 0
            fi
            sleep 0.5
        done
        kill "$editor"; echo "Der Editor zeigt $2 nicht." >&2; exit 1' _ "$program" "$example"
rm -rf "$session"

DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -qq tavir-quantitativ >/dev/null
trap - EXIT
[ ! -e "$program" ] || { echo "Nach dem Entfernen noch da: $program" >&2; exit 1; }
echo "Paket installiert, ausprobiert und entfernt: $(basename "$deb")"
