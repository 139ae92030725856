#!/bin/bash
# Makes the manual's pictures (resources/help/bilder/*.png) from the real program on a virtual
# display with a window manager, so that they show the windows as they are. Run it after a window
# changed and commit the pictures.
#   scripts/screenshots.sh [BUILD-FOLDER]      (default: build)
# Needs the packages xvfb, openbox, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$PWD/${1:-build}/tavir-quantitativ
OUT=$PWD/resources/help/bilder
[ -x "$BIN" ] || { echo "Programm fehlt: $BIN (zuerst bauen)" >&2; exit 1; }
for tool in Xvfb openbox xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "$tool fehlt (xvfb openbox xdotool imagemagick)" >&2; exit 1; }
done

# A fresh user on a display of its own: no recovery copies, file types or settings of anyone.
WORK=$(mktemp -d /var/tmp/tavir-bilder.XXXXXX)
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/run QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export DISPLAY=:$((200 + RANDOM % 100))
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT
Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 & PIDS+=($!)
sleep 1
openbox >/dev/null 2>&1 & PIDS+=($!)
sleep 0.5

wait_window() { # title regex -> window id
    for _ in $(seq 1 120); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1) || true
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.25
    done
    echo "Fenster \"$1\" erscheint nicht" >&2
    return 1
}
# The window alone, without the desktop, in few colours: the pictures stay small.
picture() { # window name
    import -window "$1" "$WORK/shot.png"
    convert "$WORK/shot.png" -strip -colors 256 "PNG8:$OUT/$2.png"
    echo "$OUT/$2.png"
}
key() { xdotool key --delay 80 "$@"; sleep 0.5; }

mkdir -p "$OUT" "$WORK/Beispiele"
cp examples/* "$WORK/Beispiele/"
cd "$WORK/Beispiele"

# The main window with a well, the monthly values in view.
"$BIN" Brunnen.quant >"$WORK/editor.log" 2>&1 & PIDS+=($!)
editor=$(wait_window '^TAVIR quantitativ')
xdotool windowsize "$editor" 1000 680
sleep 1
key alt+o
picture "$editor" hauptfenster
kill "${PIDS[-1]}"

# "Ansicht/Drucken" with a report and a diagram, chosen in its list of reports.
"$BIN" /p Brunnen.quant >"$WORK/ansicht.log" 2>&1 & PIDS+=($!)
view=$(wait_window '^Ansicht / Drucken')
xdotool windowsize "$view" 1000 700
key alt+r Home Down
sleep 3
picture "$view" report
key Down Down Down
sleep 4
picture "$view" diagramm
