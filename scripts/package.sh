#!/usr/bin/env bash
# Builds the Debian package from debian/ as a Debian maintainer would: dpkg-buildpackage with
# debhelper (Debian's compiler and linker flags with all hardening, the tests in dh_auto_test),
# in a copy of the source tree below BUILD_DIR, so that the checkout stays clean. Then checks the
# package with lintian: an error or a warning fails. Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-package}
# file: dpkg-shlibdeps and lintian look at the binary's type with it.
scripts/install-packages.sh dpkg-dev debhelper lintian file
if ! dpkg-checkbuilddeps 2>/dev/null; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get build-dep -y -qq --no-install-recommends "$PWD"
fi

# The files of the checkout as they are now, new ones included; the packages land beside them.
source_dir=$build_dir/source
rm -rf "$source_dir" "$build_dir"/tavir-quantitativ*_*
mkdir -p "$source_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        tar --null -T - --ignore-failed-read -cf - | tar -xf - -C "$source_dir"
else
    # An unpacked source archive: everything but the build folders.
    tar --exclude='./build*' --exclude="./$build_dir" -cf - . | tar -xf - -C "$source_dir"
fi
(cd "$source_dir" && dpkg-buildpackage -us -uc -b -j"$(nproc)")

deb=$(ls "$build_dir"/tavir-quantitativ_*.deb)
# A package named twice in Depends (by hand and by dpkg-shlibdeps) is one the hand can drop.
twice=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | sort | uniq -d)
[ -z "$twice" ] || { echo "Doppelt in Depends: $twice" >&2; exit 1; }
lintian --fail-on error,warning --display-info "$build_dir"/tavir-quantitativ_*.changes
ls "$deb"
