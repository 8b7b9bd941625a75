#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# "Als H&TML exportieren …" in the real program under Xvfb, reached by
# keyboard: the file dialog is accepted with Return on its proposal in the
# documents folder of a home of its own, or given a path typed into it; the
# page written there is checked and the catalogue stays as it was.
#
#   x11_html.sh PROGRAMM [PFAD ...]
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"

export HOME="$ARBEIT/heim"
export XDG_CONFIG_HOME="$HOME/.config"
DOKUMENTE="$HOME/Documents"
mkdir -p "$DOKUMENTE" "$XDG_CONFIG_HOME"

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

# The page holds each text of the catalogue, today's date and the count.
seite_enthaelt() {
    local seite=$1 t
    [ -f "$seite" ] || { echo "no file $seite"; ls -A "$(dirname "$seite")"; return 1; }
    for t in '<html lang="de">' '<h1>Kalvoren – Katalog</h1>' "$(date +%d.%m.%Y)" \
        '<h2 id="kassette-1-n">Spielfilme</h2>' '<td>00:05</td><td>Kanal 1</td><td>Erster Film</td>' \
        '<td>01:35</td><td>Kanal 2</td><td>Zweiter Film</td><td>mit Werbung</td><td>01:45</td>' \
        '2 von 2 Filmen' '<dt>Freie Zeit</dt><dd>00:45</dd>'; do
        if ! grep -qF -- "$t" "$seite"; then
            echo "\"$t\" not in $seite"
            return 1
        fi
    done
}

# Alt+X, T: the proposal Kalvoren.html in the documents folder, taken with
# Return.
pfad_vorschlag() {
    local o
    o=$(beispiel vorschlag)
    starte "$o" || return 1
    tasten alt+x t
    warte_fenster 'Als HTML exportieren' || return 1
    tasten Return
    warte_zu 'Als HTML exportieren' || return 1
    tasten alt+e
    warte_ende || return 1
    seite_enthaelt "$DOKUMENTE/Kalvoren.html" && unveraendert "$o"
}

# A path with an umlaut typed over the proposal.
pfad_eigener_pfad() {
    local o ziel="$ARBEIT/Katalog für Jürgen.html"
    o=$(beispiel eigener_pfad)
    starte "$o" || return 1
    tasten alt+x t
    warte_fenster 'Als HTML exportieren' || return 1
    tasten ctrl+a
    tippe "$ziel"
    tasten Return
    warte_zu 'Als HTML exportieren' || return 1
    tasten alt+e
    warte_ende || return 1
    seite_enthaelt "$ziel" && unveraendert "$o"
}

PFADE=(vorschlag eigener_pfad)

[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
