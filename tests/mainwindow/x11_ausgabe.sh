#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The output commands of "E&xtras" in the real program under Xvfb, reached by
# keyboard: each file dialog is accepted with Return on its proposal in the
# documents folder of a home of its own (or given a path typed into it), and
# the file written there is checked; the catalogue stays as it was.
#
#   x11_ausgabe.sh PROGRAMM [PFAD ...]
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"

# A home of its own: the proposals go to its documents folder.
export HOME="$ARBEIT/heim"
export XDG_CONFIG_HOME="$HOME/.config"
DOKUMENTE="$HOME/Documents"
mkdir -p "$DOKUMENTE" "$XDG_CONFIG_HOME"

# A folder with the example catalogue, copies of its files to compare with.
beispiel() {
    local o
    o=$(neuer_ordner "$1")
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
    echo "$o"
}

unveraendert() {
    pruefe_datei "$1/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$1/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# The text of a PDF where pdftotext is installed; otherwise only its start.
pdf_enthaelt() {
    local pdf=$1 text
    shift
    if [ "$(head -c 5 "$pdf")" != "%PDF-" ]; then
        echo "$pdf is no PDF"
        return 1
    fi
    command -v pdftotext >/dev/null || return 0
    text=$(pdftotext -raw -enc UTF-8 "$pdf" -)
    for t in "$@"; do
        if ! grep -qF -- "$t" <<<"$text"; then
            echo "\"$t\" not in $pdf:"; echo "$text" | head -20
            return 1
        fi
    done
}

# "Kapitel&marken exportieren …" on the cassette chosen in the list: Return
# takes the proposed name in the documents folder.
pfad_kapitelmarken() {
    local o
    o=$(beispiel kapitelmarken)
    printf '%s\n' ";FFMETADATA1" "title=Spielfilme" "" \
        "[CHAPTER]" "TIMEBASE=1/1000" "START=0" "END=5400000" "title=Erster Film" "" \
        "[CHAPTER]" "TIMEBASE=1/1000" "START=5400000" "END=11700000" "title=Zweiter Film" \
        >"$ARBEIT/kapitel.soll"
    starte "$o" || return 1
    tasten Home
    tasten alt+x m
    warte_fenster 'Kapitelmarken exportieren' || return 1
    tasten Return
    warte_zu 'Kapitelmarken exportieren' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$DOKUMENTE/Spielfilme.ffmetadata" "$ARBEIT/kapitel.soll" && unveraendert "$o"
}

# "Kassette als P&DF …": the sheet under its proposed name.
pfad_kassette_pdf() {
    local o
    o=$(beispiel kassette_pdf)
    starte "$o" || return 1
    tasten Home
    tasten alt+x d
    warte_fenster 'Kassette als PDF' || return 1
    tasten Return
    warte_zu 'Kassette als PDF' || return 1
    tasten alt+e
    warte_ende || return 1
    pdf_enthaelt "$DOKUMENTE/Spielfilme.pdf" "Spielfilme" "Erster Film" "Zweiter Film" \
        "mit Werbung" "Freie Zeit: 00:45" && unveraendert "$o"
}

# "&Katalog als PDF …" needs no current cassette; a path with an umlaut is
# typed over the proposal.
pfad_katalog_pdf() {
    local o ziel="$ARBEIT/Katalog für Jürgen.pdf"
    o=$(beispiel katalog_pdf)
    starte "$o" || return 1
    tasten alt+x k
    warte_fenster 'Katalog als PDF' || return 1
    tasten ctrl+a
    tippe "$ziel"
    tasten Return
    warte_zu 'Katalog als PDF' || return 1
    tasten alt+e
    warte_ende || return 1
    pdf_enthaelt "$ziel" "Kalvoren – Katalog" "Spielfilme" "Zweiter Film" "Seite 1 von 1" &&
        unveraendert "$o"
}

# Without a current cassette the sheet and the chapter marks are refused.
pfad_ohne_kassette() {
    local o taste vorher
    o=$(beispiel ohne_kassette)
    vorher=$(ls -A "$DOKUMENTE")
    starte "$o" || return 1
    for taste in d m; do
        tasten alt+x "$taste"
        warte_fenster 'Fehler' || return 1
        tasten Return
        warte_zu 'Fehler' || return 1
    done
    tasten alt+e
    warte_ende || return 1
    if [ "$(ls -A "$DOKUMENTE")" != "$vorher" ]; then
        echo "files written without a cassette:"; ls -A "$DOKUMENTE"
        return 1
    fi
    unveraendert "$o"
}

PFADE=(ohne_kassette kapitelmarken kassette_pdf katalog_pdf)

[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
