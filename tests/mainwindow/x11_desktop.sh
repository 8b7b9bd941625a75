#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program among the desktop's own doings, on a real X display:
# - a second start from a launcher (with a start-up identity, under a
#   window manager) raises the running window and ends the launcher's
#   start-up notification; where the running one does not answer, the
#   second start ends it itself before its message;
# - SIGTERM and SIGHUP (logout, shutdown) end it as closing its window
#   does: both files written, no lock, no socket, exit code 0;
# - a display that goes away loses nothing that was saved.
#
#   x11_desktop.sh PROGRAMM STARTBEOBACHTER [PFAD ...]   runs the named paths, or all
set -uo pipefail

VERWENDUNG="PROGRAMM STARTBEOBACHTER [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"
BEOBACHTER=$(realpath "$1")
shift
brauche_werkzeuge "apt-get install openbox x11-utils" openbox xprop

# A folder with the example catalogue; its files also as *.soll in ARBEIT.
ordner_mit_beispiel() {
    local o
    o=$(neuer_ordner "$1")
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
    echo "$o"
}

# The entries of a folder, hidden ones included, on one line.
eintraege() {
    (cd "$1" && ls -A | tr '\n' ' ')
}

# Waits (at most 10 s) until the command succeeds.
warte_bis() {
    local i
    for i in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# Starts the window manager and waits until it has taken the screen.
starte_fensterverwaltung() {
    openbox --sm-disable >"$ARBEIT/openbox.log" 2>&1 &
    ALLE_PIDS+=($!)
    warte_bis sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        { echo "openbox did not start:"; cat "$ARBEIT/openbox.log"; return 1; }
}

# Watches the start-up notification messages on the root window; each one
# becomes a line of $ARBEIT/meldungen.
starte_beobachter() {
    "$BEOBACHTER" beobachte >"$ARBEIT/meldungen" 2>&1 &
    ALLE_PIDS+=($!)
    warte_bis grep -qx bereit "$ARBEIT/meldungen" || { echo "the watcher did not start"; return 1; }
}

hat_meldung() {
    grep -qxF "$1" "$ARBEIT/meldungen"
}

# The active window and the topmost one, as the window manager sees them
# (decimal window ids).
aktives_fenster() {
    xprop -root _NET_ACTIVE_WINDOW | grep -oE '0x[0-9a-f]+' | head -n1 | xargs printf '%d'
}
oberstes_fenster() {
    xprop -root _NET_CLIENT_LIST_STACKING | grep -oE '0x[0-9a-f]+' | tail -n1 | xargs printf '%d'
}

# Whether the window (an id) is the active one; for warte_bis, which runs
# its command anew each time.
ist_aktiv() {
    [ "$(aktives_fenster)" = "$1" ]
}

# Paths -------------------------------------------------------------------

# A launcher starts Kalvoren a second time on a catalogue in use, with a
# start-up identity: the second start opens no window and ends at once; the
# running window comes to the front with the keyboard, carries the identity,
# and the notification of that start is removed.
pfad_startmeldung() {
    local a b fa pa fb kennung
    starte_fensterverwaltung || return 1
    a=$(ordner_mit_beispiel a)
    b=$(neuer_ordner b)
    starte "$a" || return 1
    fa=$FENSTER pa=$PROG_PID
    starte "$b" || return 1 # the window of the second folder is now in front
    fb=$FENSTER
    warte_bis ist_aktiv "$fb" || { echo "the other window is not active"; return 1; }
    starte_beobachter || return 1

    kennung="startmenue-$$-kalvoren-0_TIME$((RANDOM + 1000))"
    "$BEOBACHTER" sende "new: ID=$kennung NAME=Kalvoren SCREEN=0 BIN=kalvoren" || return 1
    (cd "$a" && DESKTOP_STARTUP_ID=$kennung exec ./kalvoren) >"$ARBEIT/zweiter.log" 2>&1 &
    PROG_PID=$!
    ALLE_PIDS+=("$PROG_PID")
    warte_ende || { cat "$ARBEIT/zweiter.log"; return 1; }
    if ! warte_bis hat_meldung "remove: ID=$kennung"; then
        echo "the start-up notification was not removed; the messages were:"; cat "$ARBEIT/meldungen"
        return 1
    fi
    if ! warte_bis ist_aktiv "$fa"; then
        echo "the running window was not activated (active: $(aktives_fenster), expected $fa)"
        return 1
    fi
    if [ "$(oberstes_fenster)" != "$fa" ]; then
        echo "the running window is not on top"; return 1
    fi
    if ! xprop -id "$fa" _NET_STARTUP_ID | grep -qF "\"$kennung\""; then
        echo "the window does not carry the identity: $(xprop -id "$fa" _NET_STARTUP_ID)"
        return 1
    fi
    if [ "$(xdotool search --onlyvisible --name '.' | wc -l)" -ne 2 ]; then
        echo "a second start left a window; on the screen:"; zeige_fenster
        return 1
    fi

    FENSTER=$fa PROG_PID=$pa
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$a/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$a/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# The running program does not answer (stopped): the second start ends its
# own start-up notification, so that the busy cursor is gone while its
# message "Fehler" is shown, not only once the message is closed.
pfad_startmeldung_ohne_antwort() {
    local a pa fa meldung kennung
    a=$(ordner_mit_beispiel ohne_antwort)
    starte "$a" || return 1
    pa=$PROG_PID fa=$FENSTER
    starte_beobachter || return 1
    kennung="startmenue-$$-kalvoren-1_TIME$((RANDOM + 1000))"
    "$BEOBACHTER" sende "new: ID=$kennung NAME=Kalvoren SCREEN=0" || return 1
    kill -STOP "$pa"
    (cd "$a" && DESKTOP_STARTUP_ID=$kennung exec ./kalvoren) >"$ARBEIT/zweiter.log" 2>&1 &
    local zweiter=$!
    ALLE_PIDS+=("$zweiter")
    meldung=$(fenster_von "$zweiter" Fehler)
    local ergebnis=0
    if [ -z "$meldung" ]; then
        echo "no message \"Fehler\" appeared"; zeige_fenster
        ergebnis=1
    elif ! hat_meldung "remove: ID=$kennung"; then
        echo "the message is shown, the start-up notification not removed:"; cat "$ARBEIT/meldungen"
        ergebnis=1
    fi
    if [ $ergebnis -ne 0 ]; then kill -CONT "$pa"; return 1; fi
    # The message is closed while the first program still sleeps: woken, it
    # answers the request that waited for it and takes the keyboard, which
    # on a busy machine could come between the message getting the keyboard
    # and the Return meant for it.
    xdotool windowfocus --sync "$meldung"
    tasten Return
    PROG_PID=$zweiter warte_ende || { kill -CONT "$pa"; return 1; }
    kill -CONT "$pa"
    FENSTER=$fa PROG_PID=$pa
    xdotool windowfocus --sync "$FENSTER"
    tasten alt+e
    warte_ende
}

# Ends the running program with a signal and checks that it ended as
# closing its window does: exit code 0, both files written anew (a save
# replaces a file, so its inode changes) with the catalogue as it was,
# neither lock nor socket left.
pruefe_ende_durch_signal() {
    local o=$1 signal=$2 sender_vorher kassetten_vorher
    sender_vorher=$(stat -c %i "$o/Sender.dat")
    kassetten_vorher=$(stat -c %i "$o/Kassetten.dat")
    kill "-$signal" "$PROG_PID"
    warte_ende || { echo "after SIG$signal"; return 1; }
    if [ "$(stat -c %i "$o/Sender.dat")" = "$sender_vorher" ] ||
        [ "$(stat -c %i "$o/Kassetten.dat")" = "$kassetten_vorher" ]; then
        echo "SIG$signal: the files were not written at the end"; return 1
    fi
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" || return 1
    pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll" || return 1
    [ "$(eintraege "$o")" = "Kassetten.dat Sender.dat kalvoren " ] ||
        { echo "SIG$signal: left in the folder: $(eintraege "$o")"; return 1; }
    [ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] ||
        { echo "SIG$signal: left in the runtime folder: $(ls -A "$XDG_RUNTIME_DIR")"; return 1; }
}

pfad_abmeldung() {
    local o signal
    for signal in TERM HUP; do
        o=$(ordner_mit_beispiel "abmeldung_$signal")
        starte "$o" || return 1
        pruefe_ende_durch_signal "$o" "$signal" || return 1
    done
    # With a dialog open and something typed but not confirmed: the
    # catalogue is saved as it stands, without what the dialog holds.
    o=$(ordner_mit_beispiel abmeldung_dialog)
    starte "$o" || return 1
    tasten alt+n s
    warte_fenster 'neuen Sender' || return 1
    tippe 'Arte'
    pruefe_ende_durch_signal "$o" TERM
}

# The display goes away under the running program (the X server ends):
# the program ends, its catalogue is as it was saved, and the next start
# takes the catalogue over without a word.
pfad_anzeige_weg() {
    local o anzeige zweites_xvfb i
    o=$(ordner_mit_beispiel anzeige_weg)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ARBEIT/display2" 2>/dev/null &
    zweites_xvfb=$!
    ALLE_PIDS+=("$zweites_xvfb")
    warte_bis test -s "$ARBEIT/display2" || { echo "the second Xvfb did not start"; return 1; }
    anzeige=":$(head -n1 "$ARBEIT/display2")"
    (cd "$o" && DISPLAY=$anzeige exec ./kalvoren) >"$ARBEIT/programm.log" 2>&1 &
    PROG_PID=$!
    ALLE_PIDS+=("$PROG_PID")
    if [ -z "$(DISPLAY=$anzeige fenster_von "$PROG_PID" Kalvoren)" ]; then
        echo "no window on the second display"; cat "$ARBEIT/programm.log"; return 1
    fi
    sleep 0.3
    kill "$zweites_xvfb"
    for i in $(seq 200); do
        case "$(prozesszustand "$PROG_PID")" in "" | Z*) break ;; esac
        sleep 0.05
    done
    case "$(prozesszustand "$PROG_PID")" in "" | Z*) ;; *)
        echo "the program did not end with its display"; return 1 ;;
    esac
    wait "$PROG_PID"
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" || return 1
    pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll" || return 1
    starte "$o" || return 1
    if xdotool search --onlyvisible --name '^Fehler$' >/dev/null; then
        echo "the next start reported something"; zeige_fenster; return 1
    fi
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

PFADE=(startmeldung startmeldung_ohne_antwort abmeldung anzeige_weg)
[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
