# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for tests that start the real program on a real X display (Xvfb)
# and drive it by keyboard with xdotool. Sourced by the test scripts, which
# set VERWENDUNG first (see anfang.sh: the arguments, PROGRAMM). Exits 77
# (skipped) when a tool is missing.
#
# A test is a set of functions pfad_NAME that return non-zero on failure;
# laufe_pfade runs them, each reported as PASS or FAIL.
# shellcheck source=anfang.sh
source "$(dirname "${BASH_SOURCE[0]}")/anfang.sh"
# setxkbmap comes with Xvfb (x11-xkb-utils).
brauche_werkzeuge "apt-get install xvfb xdotool" Xvfb setxkbmap xdotool xwininfo iconv cmp

lege_arbeit_an
XVFB_PID=""
PROG_PID=""
ALLE_PIDS=() # every program started, for the clean-up

# Ends every program a path started that is still running.
beende_alle() {
    local pid
    for pid in "${ALLE_PIDS[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    ALLE_PIDS=()
    PROG_PID=""
}

aufraeumen() {
    beende_alle
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
    rm -rf "$ARBEIT"
}
fange_ende_ab

# A fresh program folder with a copy of the program; prints its path.
neuer_ordner() {
    local ordner="$ARBEIT/$1"
    mkdir -p "$ordner"
    cp "$PROGRAMM" "$ordner/kalvoren"
    echo "$ordner"
}

# Writes the given lines, each ended by CR LF, in Windows-1252.
schreibe_zeilen() {
    local datei=$1
    shift
    if [ $# -eq 0 ]; then : >"$datei"; return; fi
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1252 >"$datei"
}

# Starts the program from its folder (or the program given as a second
# argument) and waits for its main window; PROG_PID then holds its process and
# FENSTER its window's id, and the window has the keyboard focus.
starte() {
    local ordner=$1 programm=${2:-./kalvoren}
    (cd "$ordner" && exec "$programm") >"$ARBEIT/programm.log" 2>&1 &
    PROG_PID=$!
    ALLE_PIDS+=("$PROG_PID")
    warte_hauptfenster
}

# fenster_von PID TITEL: the id of a visible window of process PID titled
# exactly TITEL, once there is one (at most 20 s; empty if none came).
# Asked every 50 ms: xdotool's own "search --sync" asks only twice a second.
fenster_von() {
    local pid=$1 titel=$2 i id
    for i in $(seq 400); do
        id=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$titel\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && break
        sleep 0.05
    done
    echo "$id"
}

# Waits for the main window of PROG_PID; sets FENSTER and gives it the focus.
warte_hauptfenster() {
    FENSTER=$(fenster_von "$PROG_PID" Kalvoren)
    if [ -z "$FENSTER" ]; then
        echo "no window \"Kalvoren\" appeared"; cat "$ARBEIT/programm.log"
        return 1
    fi
    sleep 0.3 # the start-up timer sizes and centres the window after 100 ms
    xdotool windowfocus --sync "$FENSTER"
}

# Key presses as xdotool names them, e.g. alt+e Down Return "Tab".
tasten() {
    xdotool key --clearmodifiers --delay 60 "$@"
}

# Types text into the focused control.
tippe() {
    xdotool type --clearmodifiers --delay 30 "$1"
}

# The titles of all windows on the screen, for a failure report.
zeige_fenster() {
    local w
    for w in $(xdotool search --onlyvisible --name '.'); do
        echo "  \"$(xdotool getwindowname "$w")\""
    done
}

# warte_fenster TITEL [AUSSER]: waits (at most 10 s) for a window titled
# exactly TITEL, other than the window AUSSER (an id) that bears the same
# title, and gives it the keyboard, as a window manager would.
warte_fenster() {
    local titel=$1 ausser=${2:-kein} i id
    for i in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$titel\$" | grep -vxF "$ausser" | head -n1)
        [ -n "$id" ] && break
        sleep 0.05
    done
    if [ -z "$id" ]; then
        echo "no window \"$titel\" appeared; on the screen:"; zeige_fenster
        return 1
    fi
    xdotool windowfocus --sync "$id"
}

# Waits (at most 10 s) for the window titled exactly TITEL to close and gives
# the keyboard back to the main window: without a window manager it would
# stay with the root window and reach no window of the program.
warte_zu() {
    local titel=$1 i
    for i in $(seq 200); do
        if ! xdotool search --onlyvisible --name "^$titel\$" >/dev/null; then
            xdotool windowfocus --sync "$FENSTER"
            return 0
        fi
        sleep 0.05
    done
    echo "window \"$titel\" did not close; on the screen:"; zeige_fenster
    return 1
}

# Waits (at most 20 s) for the program to end; fails unless it ended by
# itself with exit code 0. Polled: a background watchdog would be a copy of
# this shell with its clean-up traps until it has started its own command.
warte_ende() {
    local i zustand
    for i in $(seq 400); do
        zustand=$(prozesszustand "$PROG_PID")
        case "$zustand" in "" | Z*) break ;; esac # ended (a zombie until waited for)
        sleep 0.05
    done
    if [ -n "$zustand" ] && [ "${zustand#Z}" = "$zustand" ]; then
        echo "the program did not end within 20 s"
        return 1 # the clean-up ends it
    fi
    wait "$PROG_PID"
    local code=$?
    PROG_PID=""
    if [ "$code" -ne 0 ]; then
        echo "the program ended with code $code"; cat "$ARBEIT/programm.log"
        return 1
    fi
}

# Compares a data file byte for byte with the expected one.
pruefe_datei() {
    local datei=$1 erwartet=$2
    if ! cmp "$erwartet" "$datei"; then
        echo "$(basename "$datei") differs; expected:"; od -c "$erwartet" | head -20
        echo "found:"; od -c "$datei" | head -20
        return 1
    fi
}

BEISPIEL_SENDER=("Kanal 1" "Kanal 2")
BEISPIEL_KASSETTEN=("Spielfilme" "00:05" "04:00" " 2"
    "Erster Film" "Kanal 1" "01:30" ""
    "Zweiter Film" "Kanal 2" "01:45" "mit Werbung")

# Runs the named paths (pfad_NAME) on one X display; the exit code is 0 only
# when all of them passed.
laufe_pfade() {
    starte_xvfb || exit 1
    local fehler=0 pfad
    for pfad in "$@"; do
        if "pfad_$pfad"; then
            echo "PASS $pfad"
        else
            echo "FAIL $pfad"
            fehler=1
        fi
        beende_alle
    done
    return $fehler
}
