#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a real X display: each path copies the program into a
# folder of its own with the data files it needs, starts it under Xvfb, drives
# it by keyboard with xdotool, waits for it to end and compares the bytes of
# both data files with what they must hold.
#
#   x11_start_ende.sh PROGRAMM [PFAD ...]   runs the named paths, or all of them
#
# A path is a function pfad_NAME that returns non-zero on failure; list it in
# PFADE below; tests/support/x11hilfe.sh has the helpers.
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"

# Paths -------------------------------------------------------------------

# The twelve-line example survives a start and "&Ende" unchanged.
pfad_start_ende() {
    local o
    o=$(neuer_ordner start_ende)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
    starte "$o" || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# A folder without data files: both are created and written back empty.
pfad_erster_start() {
    local o
    o=$(neuer_ordner erster_start)
    starte "$o" || return 1
    tasten alt+e
    warte_ende || return 1
    : >"$ARBEIT/leer"
    pruefe_datei "$o/Sender.dat" "$ARBEIT/leer" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/leer"
}

# Both files are written at exit, in the program's own form: a time typed
# loosely comes back as HH:MM, a station list stops at its first empty line.
pfad_ende_schreibt_beide() {
    local o
    o=$(neuer_ordner ende_schreibt_beide)
    schreibe_zeilen "$o/Sender.dat" "Kanal 1" "" "Verloren"
    schreibe_zeilen "$o/Kassetten.dat" "Größe" " 7 : 05 " "1:5" " 1" "Öl" "Kanal 1" "0:30" ""
    schreibe_zeilen "$ARBEIT/sender.soll" "Kanal 1"
    schreibe_zeilen "$ARBEIT/kassetten.soll" "Größe" "07:05" "01:05" " 1" "Öl" "Kanal 1" "00:30" ""
    starte "$o" || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# "&Neu" -> "&Sender" by keyboard: the name, typed with an umlaut and blanks
# around it, is appended trimmed, in Windows-1252 (0xFC for ü); the
# cassettes stay as they were.
pfad_neuer_sender() {
    local o
    o=$(neuer_ordner neuer_sender)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    printf 'Kanal 1\r\nKanal 2\r\nS\374dwest 3\r\n' >"$ARBEIT/sender.soll"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
    starte "$o" || return 1
    tasten alt+n s
    warte_fenster 'neuen Sender' || return 1
    tippe ' Südwest 3 '
    tasten Return
    warte_zu 'neuen Sender' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# "&Neu" -> "&Kassette" by keyboard: the dialog opens in the length box,
# which takes hours with a decimal comma; Tab passes "Abbrechen" and the
# disabled OK on the way to the start box, which takes minutes, and the name
# box. Return confirms; the cassette is appended after the existing one.
pfad_neue_kassette() {
    local o
    o=$(neuer_ordner neue_kassette)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    schreibe_zeilen "$ARBEIT/kassetten.soll" "${BEISPIEL_KASSETTEN[@]}" \
        "Märchen" "01:30" "02:30" " 0"
    starte "$o" || return 1
    tasten alt+n k
    warte_fenster 'neue Kassette' || return 1
    tasten ctrl+a
    tippe '2,5'
    tasten Tab Tab
    tippe '90'
    tasten Tab
    tippe ' Märchen '
    tasten Return
    warte_zu 'neue Kassette' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# "&Neu" -> "&Film" twice by keyboard on the second cassette, chosen in the
# list (which has the focus at start) with Home and Down. The first film
# keeps the first station; the second takes the next one with Down in the
# station box and gets an info text. The first cassette keeps its films.
pfad_neue_filme() {
    local o
    o=$(neuer_ordner neue_filme)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}" \
        "Serien" "20:15" "03:00" " 0"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    schreibe_zeilen "$ARBEIT/kassetten.soll" "${BEISPIEL_KASSETTEN[@]}" \
        "Serien" "20:15" "03:00" " 2" \
        "Tatort" "Kanal 1" "01:35" "" \
        "Lindenstraße" "Kanal 2" "00:30" "Folge 1"
    starte "$o" || return 1
    tasten Home Down
    tasten alt+n f
    warte_fenster 'neuen Film' || return 1
    tasten ctrl+a
    tippe '95'
    tasten Tab
    tippe 'Tatort'
    tasten Return
    warte_zu 'neuen Film' || return 1
    tasten alt+n f
    warte_fenster 'neuen Film' || return 1
    tasten ctrl+a
    tippe '0:30'
    tasten Tab
    tippe 'Lindenstraße'
    tasten Tab Down Tab
    tippe ' Folge 1 '
    tasten Return
    warte_zu 'neuen Film' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# Waits (at most 10 s) until a data file holds exactly the expected bytes;
# reports the difference when it does not.
warte_datei() {
    local datei=$1 erwartet=$2 i
    for i in $(seq 200); do
        cmp -s "$erwartet" "$datei" && return 0
        sleep 0.05
    done
    pruefe_datei "$datei" "$erwartet"
}

# "&Löschen" -> "aktuelle &Kassette" takes the first cassette with its two
# films at once; Strg+Z brings it back with its films, both files as they
# were and the cassette current: "&Neu" -> "&Film" then opens its dialog
# (without a current cassette it would refuse) and appends to its films.
pfad_rueckgaengig() {
    local o
    o=$(neuer_ordner rueckgaengig)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}" \
        "Serien" "20:15" "03:00" " 1" "Tatort" "Kanal 1" "01:30" ""
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.vorher"
    schreibe_zeilen "$ARBEIT/kassetten.geloescht" \
        "Serien" "20:15" "03:00" " 1" "Tatort" "Kanal 1" "01:30" ""
    schreibe_zeilen "$ARBEIT/kassetten.soll" "Spielfilme" "00:05" "04:00" " 3" \
        "Erster Film" "Kanal 1" "01:30" "" \
        "Zweiter Film" "Kanal 2" "01:45" "mit Werbung" \
        "Nachtrag" "Kanal 1" "00:10" "" \
        "Serien" "20:15" "03:00" " 1" "Tatort" "Kanal 1" "01:30" ""
    starte "$o" || return 1
    tasten Home alt+l k
    warte_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.geloescht" || return 1
    tasten ctrl+z
    warte_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.vorher" || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" || return 1
    tasten alt+n f
    warte_fenster 'neuen Film' || return 1
    tasten ctrl+a
    tippe '10'
    tasten Tab
    tippe 'Nachtrag'
    tasten Return
    warte_zu 'neuen Film' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# Strg+Z in a dialog's text box takes back what was typed there, not the
# deletion before it; in the main window it then takes back the new station.
pfad_strg_z_im_dialog() {
    local o
    o=$(neuer_ordner strg_z_im_dialog)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    schreibe_zeilen "$ARBEIT/sender.neu" "${BEISPIEL_SENDER[@]}" "Xyz"
    : >"$ARBEIT/leer"
    starte "$o" || return 1
    tasten Home alt+l k
    warte_datei "$o/Kassetten.dat" "$ARBEIT/leer" || return 1
    tasten alt+n s
    warte_fenster 'neuen Sender' || return 1
    tippe 'Abc'
    tasten ctrl+z
    tippe 'Xyz'
    tasten Return
    warte_zu 'neuen Sender' || return 1
    warte_datei "$o/Sender.dat" "$ARBEIT/sender.neu" || return 1
    pruefe_datei "$o/Kassetten.dat" "$ARBEIT/leer" || return 1
    tasten ctrl+z
    warte_datei "$o/Sender.dat" "$ARBEIT/sender.soll" || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/leer"
}

PFADE=(start_ende erster_start ende_schreibt_beide
    neuer_sender neue_kassette neue_filme rueckgaengig strg_z_im_dialog)

# -------------------------------------------------------------------------

[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
