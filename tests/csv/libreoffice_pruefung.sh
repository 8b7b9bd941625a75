#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The spreadsheet list opened by LibreOffice Calc (headless, no dialog): the
# export of the full sample catalogue is imported as a German user's Calc
# reads a CSV file (UTF-8, German locale), once with ";" alone between
# fields and once with comma, semicolon and tab all ticked, as Calc's import
# dialog offers them; each time saved as an .xlsx workbook, and that workbook
# saved again as CSV. Every cell must show what the export holds (texts
# unchanged, names and infos with "," in one cell and no row shifted,
# formulas as text with their apostrophe, times as times, no error cell), and
# the program must import Calc's CSV back into the same Kassetten.dat, byte
# for byte, and with "Katalog ersetzen" into the catalogue it came from
# leave both data files as they were.
#
#   tests/csv/libreoffice_pruefung.sh BUILD_ORDNER
set -euo pipefail
werkzeug=$(realpath "$1")/tests/csv/csv_werkzeug
if ! command -v soffice >/dev/null; then
    echo "soffice fehlt (apt-get install libreoffice-calc-nogui)" >&2
    exit 1
fi
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
mkdir "$arbeit/quelle"

"$werkzeug" beispiel "$arbeit/quelle"
"$werkzeug" export "$arbeit/quelle" "$arbeit/Kalvoren.csv"

# A profile of its own, so that no running LibreOffice and no settings of
# the user take part.
soffice=(soffice "-env:UserInstallation=file://$arbeit/profil" --headless --norestore)

# pruefe TRENNER: one import with the separators given as Calc's filter
# options write them (59 ";", 44 ",", 9 tab, several joined by "/").
pruefe() {
    local trenner=$1 calc="$arbeit/calc-${1//\//-}" zurueck="$arbeit/zurueck-${1//\//-}"
    echo "Trenner $trenner:"
    # CSV filter options: separators, text delimiter 34 ('"'), character
    # set 76 (UTF-8), first line 1, default column types, language 1031
    # (German).
    "${soffice[@]}" --infilter="CSV:$trenner,34,76,1,,1031" --convert-to xlsx \
        --outdir "$calc" "$arbeit/Kalvoren.csv" >"$arbeit/soffice.log" 2>&1
    "${soffice[@]}" --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,1031' \
        --outdir "$zurueck" "$calc/Kalvoren.xlsx" >>"$arbeit/soffice.log" 2>&1
    if [ ! -s "$zurueck/Kalvoren.csv" ]; then
        echo "LibreOffice hat nichts geschrieben:"; cat "$arbeit/soffice.log"
        return 1
    fi

    python3 - "$arbeit/Kalvoren.csv" "$zurueck/Kalvoren.csv" <<'PY' || return 1
import csv, re, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    export = list(csv.reader(f, delimiter=";"))
with open(sys.argv[2], encoding="utf-8-sig", newline="") as f:
    calc = list(csv.reader(f, delimiter=";"))
fehler = []
if len(calc) != len(export):
    fehler.append("%d Zeilen in Calc, %d im Export" % (len(calc), len(export)))
zeit = re.compile(r"^(\d+):(\d\d)(?::(\d\d))?$")
formeln = zeiten = texte = 0
kommas = 0
for nr, (c, e) in enumerate(zip(calc, export), 1):
    if any(c[len(e):]):
        fehler.append("Zeile %d: verschoben, %d Zellen statt %d" % (nr, len(c), len(e)))
    c = c + [""] * (len(e) - len(c))
    kommas += sum(1 for feld in e if "," in feld and ";" not in feld)
    for spalte, (zelle, feld) in enumerate(zip(c, e), 1):
        if zelle.startswith("Err:") or zelle.startswith("#"):
            fehler.append("Zeile %d, Spalte %d: Fehlerzelle %r" % (nr, spalte, zelle))
        elif zeit.match(feld) and nr > 1:
            # A time cell: Calc shows it with seconds.
            m = zeit.match(zelle)
            if not m or (m.group(1).lstrip("0"), m.group(2), m.group(3) or "00") != \
                    (zeit.match(feld).group(1).lstrip("0"), zeit.match(feld).group(2), "00"):
                fehler.append("Zeile %d, Spalte %d: Zeit %r statt %r" % (nr, spalte, zelle, feld))
            zeiten += 1
        elif zelle != feld:
            fehler.append("Zeile %d, Spalte %d: %r statt %r" % (nr, spalte, zelle, feld))
        else:
            texte += 1
            formeln += feld.startswith("'")
print("Calc: %d Zeilen, %d Texte und Zahlen gleich, %d Zeiten gleich, "
      "%d Formeln als Text, %d Felder mit Komma" % (len(calc), texte, zeiten, formeln, kommas))
if kommas < 3:
    fehler.append("nur %d Felder mit Komma (und ohne Semikolon) im Export" % kommas)
if formeln < 7:
    fehler.append("nur %d Formeln als Text gezeigt" % formeln)
for f in fehler[:20]:
    print(f)
sys.exit(1 if fehler else 0)
PY

    # Calc's own CSV comes back into the catalogue unchanged.
    rm -rf "$arbeit/ziel" && mkdir "$arbeit/ziel"
    "$werkzeug" import "$zurueck/Kalvoren.csv" "$arbeit/ziel" || return 1
    if ! cmp "$arbeit/quelle/Kassetten.dat" "$arbeit/ziel/Kassetten.dat"; then
        echo "Kassetten.dat nach dem Import aus Calc weicht ab"
        return 1
    fi
    # And with "Katalog ersetzen" into the catalogue it came from: both
    # files as they were.
    rm -rf "$arbeit/ersetzt" && cp -r "$arbeit/quelle" "$arbeit/ersetzt"
    "$werkzeug" ersetzen "$zurueck/Kalvoren.csv" "$arbeit/ersetzt" || return 1
    if ! cmp "$arbeit/quelle/Kassetten.dat" "$arbeit/ersetzt/Kassetten.dat" \
        || ! cmp "$arbeit/quelle/Sender.dat" "$arbeit/ersetzt/Sender.dat"; then
        echo "die Dateien nach \"Katalog ersetzen\" aus Calc weichen ab"
        return 1
    fi
}

ergebnis=0
pruefe 59 || ergebnis=1
pruefe 44/59/9 || ergebnis=1
[ "$ergebnis" -eq 0 ] || exit 1
echo "OK: LibreOffice Calc liest den Export, und sein CSV liest sich wieder ein"
