#!/usr/bin/env bash
# Builds the Debian package as a packager would: Debian's default compiler and linker flags with
# all hardening, no tests, then cpack. Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-package}
scripts/install-packages.sh dpkg-dev

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads no CPPFLAGS: the preprocessor's flags (fortify) go with the compiler's.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
scripts/setup.sh "$build_dir" -DCMAKE_BUILD_TYPE=None -DTAVIR_TESTS=OFF -DTAVIR_BENCHMARKS=OFF
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/tavir-quantitativ_*.deb
