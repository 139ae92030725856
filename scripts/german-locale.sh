#!/usr/bin/env bash
# Generates the German locale (de_DE.UTF-8) where it is missing, as root or through sudo: two
# tests show with it that numbers in files never follow the process locale. Without the rights
# those tests skip.
set -euo pipefail

if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
else
    echo "Hinweis: kein deutsches Locale (de_DE.UTF-8) und keine Rechte, es zu erzeugen; die Tests dazu werden übersprungen."
    exit 0
fi
"$(dirname "$0")"/install-packages.sh locales
"${as_root[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
"${as_root[@]}" locale-gen >/dev/null
