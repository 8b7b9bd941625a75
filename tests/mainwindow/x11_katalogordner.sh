#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# One writer per catalogue, with real processes on a real X display: a second
# start on a folder in use opens no window, writes nothing and brings the
# first window to the front; a lock left by a killed program blocks nothing;
# a normal exit leaves nothing but the program and its two files; what a
# killed save left is removed at the next start; two folders run side by
# side; two programs started at once on one folder leave one window.
#
#   x11_katalogordner.sh PROGRAMM [PFAD ...]   runs the named paths, or all
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"

# Name, size, inode and modification time of every entry in a folder: a
# save replaces a file by a new one, so any write shows here.
stand() {
    (cd "$1" && stat -c '%n %s %i %Y.%y' -- .[!.]* * 2>/dev/null | sort)
}

# Of two top-level windows (decimal ids), the one stacked above the other.
oberes_fenster() {
    local a b id
    a=$(printf '0x%x' "$1") b=$(printf '0x%x' "$2")
    # xwininfo lists the root's children from the top down.
    for id in $(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+'); do
        [ "$id" = "$a" ] && { echo "$1"; return; }
        [ "$id" = "$b" ] && { echo "$2"; return; }
    done
}

# The entries of a folder, hidden ones included, on one line.
eintraege() {
    (cd "$1" && ls -A | tr '\n' ' ')
}

# Starts a second copy on a folder and waits (at most 20 s) for it to end by
# itself with exit code 0; ZWEITER holds its process.
zweiter_start() {
    (cd "$1" && exec ./kalvoren) >"$ARBEIT/zweiter.log" 2>&1 &
    ZWEITER=$!
    ALLE_PIDS+=("$ZWEITER")
}

# Two folders side by side; a second start on the first brings its window to
# the front and ends without a window of its own and without writing; the
# first still saves a new station and ends normally, leaving only the
# program, its two files and the backup made before the station was saved.
pfad_zweiter_start() {
    local a b fa pa
    a=$(neuer_ordner a)
    b=$(neuer_ordner b)
    schreibe_zeilen "$a/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$a/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$a/Kassetten.dat" "$ARBEIT/kassetten.soll"
    cp "$a/Sender.dat" "$ARBEIT/sender.vorher"
    printf 'Kanal 1\r\nKanal 2\r\nArte\r\n' >"$ARBEIT/sender.soll"
    starte "$a" || return 1
    fa=$FENSTER pa=$PROG_PID
    starte "$b" || return 1 # the second folder's window now has the focus
    local pb=$PROG_PID fb=$FENSTER
    local vorher
    vorher=$(stand "$a")

    zweiter_start "$a"
    PROG_PID=$ZWEITER warte_ende || { cat "$ARBEIT/zweiter.log"; return 1; }
    if [ "$(xdotool search --onlyvisible --name '.' | wc -l)" -ne 2 ]; then
        echo "a second start left a window; on the screen:"; zeige_fenster
        return 1
    fi
    if [ "$(stand "$a")" != "$vorher" ]; then
        echo "the second start wrote into the folder:"; diff <(echo "$vorher") <(stand "$a")
        return 1
    fi
    # Without a window manager nobody hands the keyboard over, but the first
    # window must now lie above the second one.
    local i oben=""
    for i in $(seq 100); do
        oben=$(oberes_fenster "$fa" "$fb")
        [ "$oben" = "$fa" ] && break
        sleep 0.05
    done
    if [ "$oben" != "$fa" ]; then
        echo "the first window was not brought to the front"
        return 1
    fi

    FENSTER=$fa PROG_PID=$pa
    xdotool windowfocus --sync "$FENSTER"
    tasten alt+n s
    warte_fenster 'neuen Sender' || return 1
    tippe 'Arte'
    tasten Return
    warte_zu 'neuen Sender' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$a/Sender.dat" "$ARBEIT/sender.soll" || return 1
    pruefe_datei "$a/Kassetten.dat" "$ARBEIT/kassetten.soll" || return 1
    # The station was the run's first change: the files as they were before
    # it are kept as one backup.
    if [ "$(eintraege "$a")" != "Kassetten.dat Sender.dat Sicherungen kalvoren " ]; then
        echo "left in the folder: $(eintraege "$a")"
        return 1
    fi
    local sicherung
    sicherung=("$a"/Sicherungen/*)
    if [ ${#sicherung[@]} -ne 1 ] || [ "$(eintraege "${sicherung[0]}")" != "Kassetten.dat Sender.dat " ] ||
        ! cmp -s "${sicherung[0]}/Kassetten.dat" "$ARBEIT/kassetten.soll" ||
        ! cmp -s "${sicherung[0]}/Sender.dat" "$ARBEIT/sender.vorher"; then
        echo "backups: $(eintraege "$a/Sicherungen")"
        return 1
    fi

    FENSTER=$fb PROG_PID=$pb
    xdotool windowfocus --sync "$FENSTER"
    tasten alt+e
    warte_ende || return 1
    [ "$(eintraege "$b")" = "Kassetten.dat Sender.dat kalvoren " ] ||
        { echo "left in the second folder: $(eintraege "$b")"; return 1; }
}

# A running copy that does not answer (stopped here): the second start says
# so in a message titled "Fehler", naming the folder, and ends without
# writing; the first, running again, is undisturbed.
pfad_keine_antwort() {
    local a pa fa vorher
    a=$(neuer_ordner keine_antwort)
    schreibe_zeilen "$a/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$a/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$a/Sender.dat" "$ARBEIT/sender.soll"
    cp "$a/Kassetten.dat" "$ARBEIT/kassetten.soll"
    starte "$a" || return 1
    pa=$PROG_PID fa=$FENSTER
    vorher=$(stand "$a")
    kill -STOP "$pa"
    zweiter_start "$a"
    local meldung
    meldung=$(fenster_von "$ZWEITER" Fehler)
    if [ -z "$meldung" ]; then
        kill -CONT "$pa"
        echo "no message \"Fehler\" appeared"; zeige_fenster; cat "$ARBEIT/zweiter.log"
        return 1
    fi
    xdotool windowfocus --sync "$meldung"
    tasten Return
    PROG_PID=$ZWEITER warte_ende || { kill -CONT "$pa"; return 1; }
    kill -CONT "$pa"
    [ "$(stand "$a")" = "$vorher" ] || { echo "the second start wrote into the folder"; return 1; }
    FENSTER=$fa PROG_PID=$pa
    xdotool windowfocus --sync "$FENSTER"
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$a/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$a/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# A program killed outright leaves its lock; the next start is not blocked
# by it, and removes the temporary files of interrupted saves, and only those.
pfad_nach_kill() {
    local a
    a=$(neuer_ordner nach_kill)
    schreibe_zeilen "$a/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$a/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$a/Sender.dat" "$ARBEIT/sender.soll"
    cp "$a/Kassetten.dat" "$ARBEIT/kassetten.soll"
    starte "$a" || return 1
    kill -KILL "$PROG_PID"
    wait "$PROG_PID" 2>/dev/null
    if [ ! -e "$a/.kalvoren.lock" ]; then
        echo "no lock in the folder while the program ran: $(eintraege "$a")"
        return 1
    fi
    printf 'Kassetten\r\n' >"$a/Kassetten.dat.speichern-Ab12Cd"
    printf 'Sender\r\n' >"$a/Sender.dat.speichern-xYz789"
    printf 'meine Kopie\r\n' >"$a/Kassetten.dat.backup"
    starte "$a" || return 1
    if [ "$(eintraege "$a")" != ".kalvoren.lock Kassetten.dat Kassetten.dat.backup Sender.dat kalvoren " ]; then
        echo "after the start: $(eintraege "$a")"
        return 1
    fi
    tasten alt+e
    warte_ende || return 1
    [ "$(eintraege "$a")" = "Kassetten.dat Kassetten.dat.backup Sender.dat kalvoren " ] ||
        { echo "left in the folder: $(eintraege "$a")"; return 1; }
    pruefe_datei "$a/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$a/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# Started twice at once, as by a double-click on the launcher: one of the two
# ends by itself without a message, the other shows its window and saves as
# usual. Five rounds, since who wins is a matter of timing.
pfad_gleichzeitig() {
    local a runde p1 p2 i ende1 ende2 bleibt
    a=$(neuer_ordner gleichzeitig)
    schreibe_zeilen "$a/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$a/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$a/Sender.dat" "$ARBEIT/sender.soll"
    cp "$a/Kassetten.dat" "$ARBEIT/kassetten.soll"
    for runde in 1 2 3 4 5; do
        (cd "$a" && exec ./kalvoren) >"$ARBEIT/erster.log" 2>&1 &
        p1=$!
        (cd "$a" && exec ./kalvoren) >"$ARBEIT/zweiter.log" 2>&1 &
        p2=$!
        ALLE_PIDS+=("$p1" "$p2")
        ende1="" ende2=""
        for i in $(seq 200); do
            case "$(prozesszustand "$p1")" in "" | Z*) ende1=1 ;; esac
            case "$(prozesszustand "$p2")" in "" | Z*) ende2=1 ;; esac
            [ -n "$ende1$ende2" ] && break
            sleep 0.05
        done
        if [ "$ende1$ende2" != 1 ]; then
            echo "round $runde: not exactly one of the two ended by itself (${ende1:-0} ${ende2:-0})"
            zeige_fenster
            return 1
        fi
        if [ -n "$ende1" ]; then PROG_PID=$p1 bleibt=$p2; else PROG_PID=$p2 bleibt=$p1; fi
        warte_ende || return 1
        PROG_PID=$bleibt
        warte_hauptfenster || return 1
        if xdotool search --onlyvisible --name '^Fehler$' >/dev/null; then
            echo "round $runde: a message appeared"; zeige_fenster
            return 1
        fi
        tasten alt+e
        warte_ende || return 1
        pruefe_datei "$a/Sender.dat" "$ARBEIT/sender.soll" || return 1
        pruefe_datei "$a/Kassetten.dat" "$ARBEIT/kassetten.soll" || return 1
        [ "$(eintraege "$a")" = "Kassetten.dat Sender.dat kalvoren " ] ||
            { echo "round $runde: left in the folder: $(eintraege "$a")"; return 1; }
    done
}

PFADE=(zweiter_start keine_antwort nach_kill gleichzeitig)
[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
