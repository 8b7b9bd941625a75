#!/usr/bin/env bash
# Takes docs/hauptfenster.png: the main window under Xvfb with a small
# catalogue, the first cassette and its second film chosen by keyboard.
#   docs/hauptfenster.sh build/kalvoren     (needs xvfb, xdotool, imagemagick)
set -euo pipefail
PROGRAMM=$(realpath "$1")
ZIEL=$(cd "$(dirname "$0")" && pwd)/hauptfenster.png
ARBEIT=$(mktemp -d)
XVFB_PID=""
PROG_PID=""
aufraeumen() {
    [ -n "$PROG_PID" ] && kill "$PROG_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$ARBEIT"
}
trap aufraeumen EXIT

cp "$PROGRAMM" "$ARBEIT/kalvoren"
printf '%s\r\n' "Das Erste" "ZDF" "arte" "3sat" | iconv -f UTF-8 -t WINDOWS-1252 >"$ARBEIT/Sender.dat"
printf '%s\r\n' \
    "Klassiker 1" "20:15" "04:00" " 3" \
    "Der dritte Mann" "arte" "01:45" "Originalfassung, s/w" \
    "Casablanca" "Das Erste" "01:42" "" \
    "Der Große Diktator" "3sat" "02:05" "mit Werbung" \
    "Dokumentationen" "00:00" "03:00" " 2" \
    "Die Alpen" "ZDF" "00:45" "Teil 1" \
    "Die Alpen" "ZDF" "00:45" "Teil 2" \
    "Serien – Tatort" "21:45" "04:00" " 0" \
    "Urlaub 2003" "10:00" "01:30" " 0" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ARBEIT/Kassetten.dat"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ARBEIT/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$ARBEIT/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$ARBEIT/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

(cd "$ARBEIT" && exec ./kalvoren) >/dev/null 2>&1 &
PROG_PID=$!
FENSTER=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvoren$' | head -n1)
sleep 0.5
xdotool windowfocus --sync "$FENSTER"
xdotool key --delay 100 Down Tab Down Down
sleep 0.5
import -window "$FENSTER" "$ZIEL"
echo "$ZIEL"
