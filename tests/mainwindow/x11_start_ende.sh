#!/usr/bin/env bash
# The real program on a real X display: each path copies the program into a
# folder of its own with the data files it needs, starts it under Xvfb, drives
# it by keyboard with xdotool, waits for it to end and compares the bytes of
# both data files with what they must hold.
#
#   x11_start_ende.sh PROGRAMM [PFAD ...]   runs the named paths, or all of them
#
# A path is a function pfad_NAME that returns non-zero on failure; list it in
# PFADE below. The helpers between here and the paths do the rest.
set -uo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAMM [PFAD ...]" >&2
    exit 2
fi
PROGRAMM=$(realpath "$1")
shift

UEBERSPRINGEN=77
for werkzeug in Xvfb xdotool iconv cmp; do
    if ! command -v "$werkzeug" >/dev/null; then
        echo "SKIP: $werkzeug is missing (apt-get install xvfb xdotool)"
        exit $UEBERSPRINGEN
    fi
done

ARBEIT=$(mktemp -d)
XVFB_PID=""
PROG_PID=""

aufraeumen() {
    if [ -n "$PROG_PID" ]; then kill "$PROG_PID" 2>/dev/null; wait "$PROG_PID" 2>/dev/null; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
    rm -rf "$ARBEIT"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it is ready.
starte_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ARBEIT/display" \
        2>"$ARBEIT/xvfb.log" &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$ARBEIT/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$ARBEIT/display" ]; then
        echo "Xvfb did not start:"; cat "$ARBEIT/xvfb.log"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$ARBEIT/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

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

# Starts the program from its folder and waits for its main window; FENSTER
# then holds the window's id and the window has the keyboard focus.
starte() {
    local ordner=$1
    (cd "$ordner" && exec ./kalvoren) >"$ARBEIT/programm.log" 2>&1 &
    PROG_PID=$!
    FENSTER=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvoren$' | head -n1)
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

# The state letter of a process (R, S, Z, ...), empty once it is gone.
prozesszustand() {
    local zeile
    zeile=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    zeile=${zeile##*) } # the command name in parentheses may hold blanks
    echo "${zeile%% *}"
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

PFADE=(start_ende erster_start ende_schreibt_beide)

# -------------------------------------------------------------------------

[ $# -gt 0 ] && PFADE=("$@")
starte_xvfb || exit 1
fehler=0
for pfad in "${PFADE[@]}"; do
    if "pfad_$pfad"; then
        echo "PASS $pfad"
    else
        echo "FAIL $pfad"
        fehler=1
    fi
    if [ -n "$PROG_PID" ]; then kill "$PROG_PID" 2>/dev/null; wait "$PROG_PID" 2>/dev/null; PROG_PID=""; fi
done
exit $fehler
