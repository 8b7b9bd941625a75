#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Several catalogues with real processes on a real X display, by keyboard:
# "Extras" → "Kataloge …" opens "Regal 2" in the window (title with its
# name); a second program on the same folder opens the first catalogue beside
# it and cannot open "Regal 2" (a message says why); the catalogue open at
# the end opens at the next start; a cassette moved by keyboard lands in the
# other catalogue's file and leaves the first's; "Film suchen" and "Platz für
# eine Aufnahme" with "In allen Katalogen" ticked by Alt+K find in the other
# catalogue and open it, and the box is still ticked at the next opening.
#
#   x11_kataloge.sh PROGRAMM [PFAD ...]   runs the named paths, or all
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"

# The settings that remember the catalogue stay in the test's folder.
export XDG_CONFIG_HOME="$ARBEIT/konfiguration"

# Waits for a main window titled exactly TITEL of PROG_PID; sets FENSTER.
warte_titel() {
    local titel=$1 i
    FENSTER=""
    for i in $(seq 200); do
        FENSTER=$(xdotool search --onlyvisible --pid "$PROG_PID" --name "^$titel\$" | head -n1)
        [ -n "$FENSTER" ] && break
        sleep 0.05
    done
    if [ -z "$FENSTER" ]; then
        echo "no window \"$titel\"; on the screen:"; zeige_fenster
        return 1
    fi
    xdotool windowfocus --sync "$FENSTER"
}

# "Extras" and then its item with the access key given, once the menu is
# there: the first opening builds its items, which takes a moment.
extras() {
    tasten alt+x
    sleep 0.5
    tasten "$1"
}

# A folder with the first catalogue (one cassette) and an empty "Regal 2".
kataloge_ordner() {
    local o
    o=$(neuer_ordner "$1")
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    mkdir -p "$o/Kataloge/Regal 2"
    schreibe_zeilen "$o/Kataloge/Regal 2/Sender.dat" "Kanal 9"
    schreibe_zeilen "$o/Kataloge/Regal 2/Kassetten.dat"
    echo "$o"
}

pfad_nebeneinander() {
    local a pa fa pb
    a=$(kataloge_ordner nebeneinander)
    starte "$a" || return 1
    pa=$PROG_PID fa=$FENSTER
    # "Kataloge …": the first is open and marked; Down, Enter opens "Regal 2".
    extras a
    warte_fenster Kataloge || return 1
    tasten Down Return
    warte_zu Kataloge || return 1
    warte_titel 'Kalvoren – Regal 2' || return 1

    # A second program on the folder opens the first catalogue beside it.
    starte "$a" || return 1
    pb=$PROG_PID
    [ "$FENSTER" != "$fa" ] || { echo "no second window"; return 1; }
    extras a
    warte_fenster Kataloge || return 1
    tasten Down Return
    warte_fenster Fehler || return 1
    tasten Return
    warte_zu Fehler || return 1
    xdotool search --onlyvisible --pid "$pb" --name '^Kalvoren$' >/dev/null ||
        { echo "the second window left the first catalogue"; zeige_fenster; return 1; }
    tasten alt+e
    warte_ende || return 1

    # The first ends last, with "Regal 2" open: the next start opens it.
    PROG_PID=$pa
    warte_titel 'Kalvoren – Regal 2' || return 1
    tasten alt+e
    warte_ende || return 1
    (cd "$a" && exec ./kalvoren) >"$ARBEIT/programm.log" 2>&1 &
    PROG_PID=$!
    ALLE_PIDS+=("$PROG_PID")
    warte_titel 'Kalvoren – Regal 2' || return 1
    tasten alt+e
    warte_ende || return 1
    # Removed behind its back: the next start says so and opens the first.
    rm -r "$a/Kataloge/Regal 2"
    (cd "$a" && exec ./kalvoren) >"$ARBEIT/programm.log" 2>&1 &
    PROG_PID=$!
    ALLE_PIDS+=("$PROG_PID")
    warte_fenster Fehler || return 1
    tasten Return
    warte_titel Kalvoren || return 1
    tasten alt+e
    warte_ende || return 1
}

pfad_verschieben() {
    local a
    a=$(kataloge_ordner verschieben)
    starte "$a" || return 1
    # The cassette current, then "Kassette in anderen Katalog verschieben …".
    tasten Down
    extras v
    warte_fenster 'Kassette verschieben' || return 1
    tasten Return
    warte_zu 'Kassette verschieben' || return 1
    sleep 0.3
    schreibe_zeilen "$ARBEIT/leer.soll"
    pruefe_datei "$a/Kassetten.dat" "$ARBEIT/leer.soll" || return 1
    schreibe_zeilen "$ARBEIT/ziel.soll" "${BEISPIEL_KASSETTEN[@]}"
    pruefe_datei "$a/Kataloge/Regal 2/Kassetten.dat" "$ARBEIT/ziel.soll" || return 1
    schreibe_zeilen "$ARBEIT/zielsender.soll" "Kanal 9" "Kanal 1" "Kanal 2"
    pruefe_datei "$a/Kataloge/Regal 2/Sender.dat" "$ARBEIT/zielsender.soll" || return 1
    # Strg+Z takes it back out of "Regal 2".
    tasten ctrl+z
    sleep 0.5
    schreibe_zeilen "$ARBEIT/zurueck.soll" "${BEISPIEL_KASSETTEN[@]}"
    pruefe_datei "$a/Kassetten.dat" "$ARBEIT/zurueck.soll" || return 1
    pruefe_datei "$a/Kataloge/Regal 2/Kassetten.dat" "$ARBEIT/leer.soll" || return 1
    tasten alt+e
    warte_ende || return 1
    [ ! -e "$a/Kataloge/.verschieben" ] || { echo "a journal was left"; return 1; }
}

pfad_suchen() {
    local a
    a=$(kataloge_ordner suchen)
    # "Regal 2" holds the film "Konzert" on a cassette with 2 hours free.
    schreibe_zeilen "$a/Kataloge/Regal 2/Kassetten.dat" \
        "Musik" "00:00" "03:00" " 1" "Konzert" "Kanal 9" "01:00" ""
    starte "$a" || return 1
    # "Film suchen": Alt+K ticks the box, the film of "Regal 2" is found, and
    # Enter ("Anzeigen") opens that catalogue.
    tasten ctrl+f
    warte_fenster 'Film suchen' || return 1
    tasten alt+k
    tippe konzert
    sleep 0.3
    tasten Return
    warte_zu 'Film suchen' || return 1
    warte_titel 'Kalvoren – Regal 2' || return 1
    # Opened again from "Regal 2", the box is still ticked: a film of the
    # first catalogue is found and opens it.
    tasten ctrl+f
    warte_fenster 'Film suchen' || return 1
    tippe 'zweiter film'
    sleep 0.3
    tasten Return
    warte_zu 'Film suchen' || return 1
    warte_titel Kalvoren || return 1
    # "Platz für eine Aufnahme": 01:30 fits only on the cassette of "Regal 2".
    extras p
    warte_fenster 'Platz für eine Aufnahme' || return 1
    tasten alt+k
    sleep 0.3
    tasten Return
    warte_zu 'Platz für eine Aufnahme' || return 1
    warte_titel 'Kalvoren – Regal 2' || return 1
    extras p
    warte_fenster 'Platz für eine Aufnahme' || return 1
    tasten Escape
    warte_zu 'Platz für eine Aufnahme' || return 1
    tasten alt+e
    warte_ende || return 1
    grep -qx 'AlleKataloge=true' "$XDG_CONFIG_HOME/kalvoren/kalvoren.conf" ||
        { echo "the box was not kept"; return 1; }
    [ "$(grep -c '^AlleKataloge=true' "$XDG_CONFIG_HOME/kalvoren/kalvoren.conf")" = 2 ] ||
        { echo "not both boxes kept:"; cat "$XDG_CONFIG_HOME/kalvoren/kalvoren.conf"; return 1; }
}

PFADE=(nebeneinander verschieben suchen)
[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
