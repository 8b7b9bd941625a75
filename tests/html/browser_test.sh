#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs browser_pruefung.py with a python3 that has Debian's selenium; skips
# (77) when chromium, chromedriver or selenium is missing.
#   browser_test.sh HTML_WERKZEUG SUCHFAELLE.json
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
for werkzeug in chromium chromedriver; do
    command -v "$werkzeug" >/dev/null || {
        echo "SKIP: $werkzeug missing (apt-get install chromium chromium-driver)"
        exit 77
    }
done
for kandidat in /usr/bin/python3 python3; do
    if "$kandidat" -c 'import selenium' 2>/dev/null; then
        exec "$kandidat" "$hier/browser_pruefung.py" "$@"
    fi
done
echo "SKIP: no python3 with selenium (apt-get install python3-selenium)"
exit 77
