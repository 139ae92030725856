#!/usr/bin/env bash
# Runs the start benchmarks (StartBench.cpp) on a virtual X display with a window manager, which
# they need to see a window shown with its title: Xvfb and openbox, ended again afterwards.
# Usage: bench/start-on-virtual-display.sh [BENCH_PROGRAM [benchmark options]]
set -euo pipefail
bench=${1:-build-release/bench/tavir_bench}
shift || true

display=:$((200 + $$ % 500))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill ${wm:+$wm} $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it names itself on the root window.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$bench" --benchmark_filter='^Start' --benchmark_counters_tabular=true "$@"
