#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# "Katalog ersetzen" with the catalogue's own list: the full catalogue as
# bench/vollerkatalog.sh writes it (not the program: its infos hold commas),
# exported and put back, gives both data files byte for byte. The list
# edited as in a spreadsheet (one cassette renamed) changes that one line of
# Kassetten.dat and nothing else.
#
#   tests/csv/ersetzen_voll.sh CSV_WERKZEUG QUELLORDNER
set -euo pipefail
werkzeug=$1
quelle=$2
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

bash "$quelle/bench/vollerkatalog.sh" "$arbeit/katalog"
cp "$arbeit/katalog/Kassetten.dat" "$arbeit/kassetten.vorher"
cp "$arbeit/katalog/Sender.dat" "$arbeit/sender.vorher"
"$werkzeug" export "$arbeit/katalog" "$arbeit/Kalvoren.csv"
grep -q '"Zweikanalton, ohne Werbung äöüß"' "$arbeit/Kalvoren.csv" || {
    echo "the infos with a comma are not quoted in the list"
    exit 1
}

"$werkzeug" ersetzen "$arbeit/Kalvoren.csv" "$arbeit/katalog"
cmp "$arbeit/kassetten.vorher" "$arbeit/katalog/Kassetten.dat"
cmp "$arbeit/sender.vorher" "$arbeit/katalog/Sender.dat"
echo "unchanged list: Kassetten.dat and Sender.dat byte for byte"

sed 's/^Kassette 7 – Größte Spielfilme;/Kassette 7, umbenannt;/' "$arbeit/Kalvoren.csv" \
    >"$arbeit/bearbeitet.csv"
"$werkzeug" ersetzen "$arbeit/bearbeitet.csv" "$arbeit/katalog"
cmp "$arbeit/sender.vorher" "$arbeit/katalog/Sender.dat"
unterschied=$(diff "$arbeit/kassetten.vorher" "$arbeit/katalog/Kassetten.dat" |
    iconv -f WINDOWS-1252 -t UTF-8 || true)
zeile=$(grep -n -a '^Kassette 7 ' "$arbeit/kassetten.vorher" | cut -d: -f1)
erwartet=$(printf '%s\n' "${zeile}c$zeile" "< Kassette 7 – Größte Spielfilme"$'\r' "---" \
    "> Kassette 7, umbenannt"$'\r')
if [ "$unterschied" != "$erwartet" ]; then
    echo "edited list: Kassetten.dat differs otherwise:"
    echo "$unterschied" | head -20
    exit 1
fi
echo "edited list: just the renamed cassette's line differs"
