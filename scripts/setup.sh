#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
shift || true

# libqt6svg6: the sharp button icons. qt6-translations-l10n: German texts in the framework's
# file dialogs and buttons.
# xvfb and x11-utils: one test reads the window title from a real (virtual) X display.
# qt6-webengine-dev: the report view; libjs-chart.js: the chart library of the diagram pages.
# fonts-liberation2: the pages' Arial, with Arial's widths, so that tables keep their 165 mm.
# poppler-utils: the tests read printed PDFs (text, page sizes, image positions).
# libxml2-utils: xmllint, which the benchmarks of whole batch commands are measured against.
# libx11-dev and openbox: the start benchmarks watch for a window shown by the window manager.
# libqpdf-dev: lays the page feet over the printed pages and joins the parts a long report is
# printed in. qt6-pdf-dev: prints that same PDF document and previews it (its PDF view draws only
# the pages in sight). libc-l10n: the system's own texts (why a file cannot be read or written)
# in the user's language. libzip-dev: opens the workbooks (.xlsx, .ods) a user imports values
# from. libxlsxwriter-dev: writes the authority's overview as a workbook. strace: a test watches
# a save reach the disk before the new file takes the old one's name.
packages=(g++ cmake ninja-build pkg-config libxml2-dev libxslt1-dev qt6-base-dev libqt6svg6
    qt6-translations-l10n fonts-dejavu-core fonts-liberation2 libgtest-dev libbenchmark-dev
    xvfb x11-utils qt6-webengine-dev libjs-chart.js poppler-utils libxml2-utils libqpdf-dev
    qt6-pdf-dev libc-l10n libzip-dev libxlsxwriter-dev strace libx11-dev openbox)

scripts/install-packages.sh "${packages[@]}"
scripts/german-locale.sh

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir"
