#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# "E&xtras" → "&Etiketten als PDF …" in the real program under Xvfb, by
# keyboard only: the sheet, the cassettes, the first label and the offsets
# are chosen with keys, "Speichern …" is pressed with Enter and Qt's file
# dialog takes its proposal in the documents folder; a message says it is
# saved. The PDF must hold the cassettes on the labels chosen, the choices
# must be remembered in the configuration folder (not those of a cancelled
# dialog), with the folder of the file, and a later run must use them. The
# catalogue stays as it was.
#
#   x11_etiketten.sh PROGRAMM [PFAD ...]
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"
brauche_werkzeuge "apt-get install poppler-utils" pdftotext pdfinfo

# A home of its own: the proposal goes to its documents folder, the
# remembered choices to its configuration folder.
export HOME="$ARBEIT/heim"
export XDG_CONFIG_HOME="$HOME/.config"
DOKUMENTE="$HOME/Documents"
KONFIGURATION="$XDG_CONFIG_HOME/kalvoren/kalvoren.conf"
mkdir -p "$DOKUMENTE" "$XDG_CONFIG_HOME"

# The example and an empty cassette after it.
KATALOG=("${BEISPIEL_KASSETTEN[@]}" "Leer" "00:00" "03:00" " 0")

beispiel() {
    local o
    o=$(neuer_ordner "$1")
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${KATALOG[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
    echo "$o"
}

unveraendert() {
    pruefe_datei "$1/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$1/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# Fails unless the word lies, on page 1, inside the rectangle of x, y,
# width and height in millimetres less the 2 mm margin.
wort_in() {
    local pdf=$1 wort=$2 x=$3 y=$4 b=$5 h=$6
    pdftotext -bbox -f 1 -l 1 "$pdf" - | awk -v w="$wort" -v x="$x" -v y="$y" -v b="$b" -v h="$h" '
        function wert(name,   m) { match($0, name "=\"[^\"]*\""); return substr($0, RSTART + length(name) + 2, RLENGTH - length(name) - 3) * 25.4 / 72 }
        /<word / {
            text = $0; sub(/^.*">/, "", text); sub(/<\/word>.*$/, "", text)
            if (text != w) next
            gefunden = 1
            if (wert("xMin") < x + 1.95 || wert("xMax") > x + b - 1.95 || wert("yMin") < y + 1.95 || wert("yMax") > y + h - 1.95) {
                printf "\"%s\" at %.2f,%.2f-%.2f,%.2f mm is not inside %s,%s %sx%s less the margin\n", w, wert("xMin"), wert("yMin"), wert("xMax"), wert("yMax"), x, y, b, h
                schlecht = 1
            }
        }
        END { if (!gefunden) { printf "\"%s\" not on page 1\n", w; exit 1 } exit schlecht }'
}

# Herma 4828 by Down, "Alle" by Space, label 2 (reached by its access key),
# offsets 1,5 and -0,5 typed with a decimal comma; Enter presses "Speichern
# …", Enter again takes the proposal "Etiketten.pdf". A dialog cancelled
# before remembers nothing.
pfad_speichern() {
    local o pdf="$DOKUMENTE/Etiketten.pdf"
    o=$(beispiel speichern)
    starte "$o" || return 1
    tasten alt+x e
    warte_fenster 'Etiketten' || return 1
    tasten Down Escape
    warte_zu 'Etiketten' || return 1
    if grep -q 'Bogen=' "$KONFIGURATION" 2>/dev/null; then
        echo "the sheet of a cancelled dialog is remembered:"; cat "$KONFIGURATION"
        return 1
    fi
    tasten alt+x e
    warte_fenster 'Etiketten' || return 1
    tasten Down           # the sheet box has the focus
    tasten Tab Tab space  # past the list to "Alle"
    tasten alt+e ctrl+a   # "Beginnen bei Etikett:"
    tippe '2'
    tasten Tab ctrl+a
    tippe '1,5'
    tasten Tab ctrl+a minus # xdotool would read "-0,5" as an option
    tippe '0,5'
    tasten Return
    warte_fenster 'Etiketten als PDF' || return 1
    tasten Return
    warte_zu 'Etiketten als PDF' || return 1
    warte_fenster 'Etiketten gespeichert' || return 1
    tasten Return
    warte_zu 'Etiketten gespeichert' || return 1
    warte_zu 'Etiketten' || return 1
    tasten alt+e
    warte_ende || return 1
    if [ "$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')" != 1 ]; then
        echo "$pdf is not one page:"; pdfinfo "$pdf"
        return 1
    fi
    # Label 2 is the right one of the first row, label 3 the left of the
    # second, both shifted by the offsets.
    wort_in "$pdf" Spielfilme 119.2 8.3 78.7 46.5 &&
        wort_in "$pdf" Erster 119.2 8.3 78.7 46.5 &&
        wort_in "$pdf" Leer 15.1 54.8 78.7 46.5 || return 1
    for zeile in '[Etiketten]' 'Bogen=herma-4828' 'VersatzRechts=1.5' 'VersatzUnten=-0.5'; do
        if ! grep -qxF -- "$zeile" "$KONFIGURATION"; then
            echo "\"$zeile\" not remembered in $KONFIGURATION:"; cat "$KONFIGURATION"
            return 1
        fi
    done
    unveraendert "$o"
}

# Remembered choices are used by a later run: the current cassette, checked
# when the dialog opens, goes on the first label of the remembered sheet,
# shifted by the remembered offsets.
pfad_gemerkt() {
    local o pdf="$ARBEIT/Gemerkt.pdf"
    o=$(beispiel gemerkt)
    mkdir -p "$(dirname "$KONFIGURATION")"
    printf '%s\n' '[Etiketten]' 'Bogen=geha-z25-2' 'VersatzRechts=-1' 'VersatzUnten=2.5' \
        >"$KONFIGURATION"
    starte "$o" || return 1
    tasten Home
    tasten alt+x e
    warte_fenster 'Etiketten' || return 1
    tasten Return
    warte_fenster 'Etiketten als PDF' || return 1
    tasten ctrl+a
    tippe "$pdf"
    tasten Return
    warte_zu 'Etiketten als PDF' || return 1
    warte_fenster 'Etiketten gespeichert' || return 1
    tasten Return
    warte_zu 'Etiketten gespeichert' || return 1
    warte_zu 'Etiketten' || return 1
    tasten alt+e
    warte_ende || return 1
    wort_in "$pdf" Spielfilme 24 11.2 78.74 46.6 && unveraendert "$o" || return 1
    # The next file dialog for labels starts in that folder.
    if ! grep -qxF "etiketten=$ARBEIT" "$KONFIGURATION"; then
        echo "the folder $ARBEIT is not remembered:"; cat "$KONFIGURATION"
        return 1
    fi
    if pdftotext "$pdf" - | grep -q Leer; then
        echo "an unchecked cassette is on the sheet"
        return 1
    fi
}

PFADE=(speichern gemerkt)

[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
