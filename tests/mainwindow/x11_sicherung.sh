#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Backups in the real program on a real X display, by keyboard only: a start
# with a damaged "Kassetten.dat" offers the newest backup the readers accept
# ("Laden" starts with it and keeps the damaged file, "Beenden" changes
# nothing), and "Sicherung wiederherstellen" puts a backup's files in place.
#
#   x11_sicherung.sh PROGRAMM [PFAD ...]   runs the named paths, or all of them
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"

ALT="2026-12-12 20-15-00"
KAPUTT="2026-12-13 08-00-00"

# A catalogue folder whose Kassetten.dat holds a time the readers refuse,
# with a good backup and a newer damaged one; the expected files in
# $ARBEIT/*.soll.
beschaedigter_ordner() {
    local o=$1
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "Kaputt" "25:00" "01:00" " 0"
    mkdir -p "$o/Sicherungen/$ALT" "$o/Sicherungen/$KAPUTT"
    schreibe_zeilen "$o/Sicherungen/$ALT/Sender.dat" "${BEISPIEL_SENDER[@]}" "Kanal 3"
    schreibe_zeilen "$o/Sicherungen/$ALT/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$o/Sicherungen/$ALT/Sender.dat" "$o/Sicherungen/$KAPUTT/Sender.dat"
    cp "$o/Kassetten.dat" "$o/Sicherungen/$KAPUTT/Kassetten.dat"
    cp "$o/Sender.dat" "$ARBEIT/sender.vorher"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.vorher"
}

# Starts the program without waiting for its main window.
starte_ohne_fenster() {
    (cd "$1" && exec ./kalvoren) >"$ARBEIT/programm.log" 2>&1 &
    PROG_PID=$!
    ALLE_PIDS+=("$PROG_PID")
}

# Waits for a window titled TITEL, presses the keys in it and waits until
# that very window is gone (the next one may bear the same title).
antworte() {
    local titel=$1 i id
    shift
    for i in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$titel\$" | head -n1)
        [ -n "$id" ] && break
        sleep 0.05
    done
    if [ -z "$id" ]; then
        echo "no window \"$titel\" appeared; on the screen:"; zeige_fenster
        return 1
    fi
    xdotool windowfocus --sync "$id"
    tasten "$@"
    for i in $(seq 200); do
        xdotool search --onlyvisible --name "^$titel\$" | grep -qx "$id" || return 0
        sleep 0.05
    done
    echo "window \"$titel\" did not close"
    return 1
}

# The two messages of today, then the question: Enter is "Laden".
pfad_laden() {
    local o kept
    o=$(neuer_ordner laden)
    beschaedigter_ordner "$o"
    starte_ohne_fenster "$o"
    antworte Fehler Return || return 1 # "Das Zeitformat ist ungültig."
    antworte Fehler Return || return 1 # the file cannot be read
    antworte 'Sicherung laden' Return || return 1
    warte_hauptfenster || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$o/Sicherungen/$ALT/Sender.dat" &&
        pruefe_datei "$o/Kassetten.dat" "$o/Sicherungen/$ALT/Kassetten.dat" || return 1
    kept=("$o"/Kassetten.dat.beschädigt-*)
    if [ ${#kept[@]} -ne 1 ] || [ ! -f "${kept[0]}" ]; then
        echo "the damaged file was not kept:"; ls -la "$o"
        return 1
    fi
    [[ $(basename "${kept[0]}") =~ ^Kassetten\.dat\.beschädigt-[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}-[0-9]{2}-[0-9]{2}$ ]] ||
        { echo "kept as \"$(basename "${kept[0]}")\""; return 1; }
    pruefe_datei "${kept[0]}" "$ARBEIT/kassetten.vorher"
}

# Esc in the question is "Beenden": the program ends, nothing is changed.
pfad_beenden() {
    local o
    o=$(neuer_ordner beenden)
    beschaedigter_ordner "$o"
    find "$o" -type f -print0 | sort -z | xargs -0 sha256sum >"$ARBEIT/vorher.sum"
    starte_ohne_fenster "$o"
    antworte Fehler Return || return 1
    antworte Fehler Return || return 1
    antworte 'Sicherung laden' Escape || return 1
    warte_ende || return 1
    find "$o" -type f -print0 | sort -z | xargs -0 sha256sum >"$ARBEIT/nachher.sum"
    if ! cmp -s "$ARBEIT/vorher.sum" "$ARBEIT/nachher.sum"; then
        echo "files changed:"; diff "$ARBEIT/vorher.sum" "$ARBEIT/nachher.sum"
        return 1
    fi
}

# A change backs up the files as they were; "Sicherung wiederherstellen"
# (Alt+X, H), Enter on the proposed backup and Enter on "Ersetzen" puts it
# back; the ending save leaves the backup's bytes.
pfad_wiederherstellen() {
    local o
    o=$(neuer_ordner wiederherstellen)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
    starte "$o" || return 1
    tasten alt+n s
    warte_fenster 'neuen Sender' || return 1
    tippe 'Kanal 9'
    tasten Return
    warte_zu 'neuen Sender' || return 1
    if [ "$(ls "$o/Sicherungen" | wc -l)" -ne 1 ]; then
        echo "no backup before the first change:"; ls -la "$o/Sicherungen"
        return 1
    fi
    tasten alt+x h
    warte_fenster 'Sicherung wiederherstellen' || return 1
    tasten Return
    antworte 'Katalog ersetzen' Return || return 1 # "Ersetzen"
    warte_zu 'Sicherung wiederherstellen' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

PFADE=(laden beenden wiederherstellen)

# -------------------------------------------------------------------------

[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
