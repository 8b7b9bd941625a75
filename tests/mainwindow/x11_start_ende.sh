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
# setxkbmap comes with Xvfb (x11-xkb-utils).
for werkzeug in Xvfb setxkbmap xdotool iconv cmp; do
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
# The keyboard gets a German layout, so that xdotool types umlauts with keys
# that exist: for a character missing from the layout it would rebind a spare
# key for a moment, which loses the shift level (Ä arrives as ä) and races
# with the program reading the keyboard map. -noreset keeps the layout when
# the last program between two paths has closed its connection.
starte_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$ARBEIT/display" \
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
    if ! setxkbmap -layout de; then
        echo "setxkbmap could not set the German layout"
        return 1
    fi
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

# The titles of all windows on the screen, for a failure report.
zeige_fenster() {
    local w
    for w in $(xdotool search --onlyvisible --name '.'); do
        echo "  \"$(xdotool getwindowname "$w")\""
    done
}

# Waits (at most 10 s) for a window titled exactly TITEL and gives it the
# keyboard, as a window manager would.
warte_fenster() {
    local titel=$1 i id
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

PFADE=(start_ende erster_start ende_schreibt_beide
    neuer_sender neue_kassette neue_filme)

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
