#!/usr/bin/env bash
# Builds TAVIR quantitativ and starts the editor; arguments go to the program.
# Without arguments it opens the example report.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "TAVIR quantitativ: Der Editor braucht eine Desktop-Sitzung (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)." >&2
    exit 1
fi

scripts/setup.sh build -DTAVIR_BENCHMARKS=OFF

if [ $# -eq 0 ]; then
    set -- examples/Beispiel.quant
fi
exec build/tavir-quantitativ "$@"
