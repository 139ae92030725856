#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for SECONDS (default 60), one after the other, from a fresh copy of its
# seeds. Fails when a target finds a fault; the input that shows it is kept in
# build-fuzz/findings/TARGET/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build_dir=build-fuzz

# libzip-dev: the exchange library reads workbooks to import with it.
packages=(clang libclang-rt-14-dev cmake ninja-build pkg-config libxml2-dev libxslt1-dev
    libzip-dev)
scripts/install-packages.sh "${packages[@]}"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DTAVIR_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build_dir"

corpora=$(mktemp -d)
trap 'rm -rf "$corpora"' EXIT

# TARGET MAX_LEN DICTIONARY SEED...
targets=(
    "report_file 16384 fuzz/Xml.dict fuzz/seeds/loading/* examples/*.quant tests/data/*/*.quant tests/data/*/*/*.quant tests/data/*/*/*/*.quant"
    "interface_file 16384 fuzz/Xml.dict fuzz/seeds/loading/* tests/data/exchange/*/*/*.wve"
    "value_formats 256 - fuzz/seeds/value_formats/*"
    "clipboard_import 4096 - fuzz/seeds/clipboard_import/*"
    "workbook_file 16384 - fuzz/seeds/workbook/* tests/data/import/*.*"
)

failed=()
for entry in "${targets[@]}"; do
    # shellcheck disable=SC2086 # the seeds are globs
    set -- $entry
    target=$1 max_len=$2 dictionary=$3
    shift 3
    corpus="$corpora/$target"
    findings="$build_dir/findings/$target"
    mkdir -p "$corpus" "$findings"
    index=0
    for seed in "$@"; do
        cp "$seed" "$corpus/seed-$index"
        index=$((index + 1))
    done
    options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
        -print_final_stats=1 -artifact_prefix="$findings/")
    if [ "$dictionary" != - ]; then
        options+=(-dict="$dictionary")
    fi
    echo "== $target: $seconds s"
    if ! "$build_dir/fuzz/fuzz_$target" "${options[@]}" "$corpus" 2>"$corpora/$target.log"; then
        tail -n 60 "$corpora/$target.log" >&2
        failed+=("$target")
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^#[0-9]+.*DONE' \
        "$corpora/$target.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fehler gefunden in: ${failed[*]} (Eingaben unter $build_dir/findings/)" >&2
    exit 1
fi
