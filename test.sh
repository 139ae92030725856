#!/usr/bin/env bash
# Builds TAVIR quantitativ with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
