#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/uebersicht.png: the window "Übersicht" under Xvfb on a small
# catalogue of six stations and five cassettes (one empty, one full), opened
# by keyboard, with the mouse resting on a film so that its tooltip shows.
#   docs/uebersicht.sh build/kalvoren
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
PROGRAMM=$(realpath "$1")
ORDNER=$(cd "$(dirname "$0")" && pwd)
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
printf '%s\r\n' "Das Erste" "ZDF" "arte" "3sat" "RTL" "Pro7" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ARBEIT/Sender.dat"
printf '%s\r\n' \
    "Klassiker 1" "20:15" "04:00" " 3" \
    "Der dritte Mann" "arte" "01:45" "Originalfassung, s/w" \
    "Casablanca" "Das Erste" "01:42" "" \
    "Metropolis" "arte" "00:30" "Ausschnitt" \
    "Urlaub 1998" "10:00" "04:00" " 5" \
    "Die Alpen" "ZDF" "00:45" "Teil 1" \
    "Die Alpen" "ZDF" "00:45" "Teil 2" \
    "Tagesschau" "Das Erste" "00:15" "" \
    "Kulturzeit" "3sat" "00:40" "" \
    "Wetten, dass..?" "ZDF" "00:45" "" \
    "Serien" "18:00" "03:00" " 4" \
    "Tatort" "Das Erste" "01:30" "" \
    "Akte X" "Pro7" "00:45" "" \
    "Akte X" "Pro7" "00:45" "" \
    "Unter uns" "RTL" "00:25" "" \
    "Leer" "00:00" "03:00" " 0" \
    "Dokumentationen" "00:00" "02:00" " 2" \
    "Die Erde von oben" "arte" "01:00" "" \
    "Planet Erde" "ZDF" "01:00" "" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ARBEIT/Kassetten.dat"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ARBEIT/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$ARBEIT/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$ARBEIT/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

(cd "$ARBEIT" && exec ./kalvoren) >/dev/null 2>&1 &
PROG_PID=$!
FENSTER=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvoren$' | head -n1)
sleep 1 # the start-up timer sizes and centres the window after 100 ms
xdotool windowfocus --sync "$FENSTER" # no window manager to ask
xdotool key --delay 100 alt+x b
UEBERSICHT=$(timeout 20 xdotool search --sync --onlyvisible --name '^Übersicht$' | head -n1)
xdotool windowfocus --sync "$UEBERSICHT"
sleep 0.5
# The mouse on the second film of the second row: its tooltip shows.
INFO=$(xwininfo -id "$UEBERSICHT")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$INFO")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$INFO")
BREITE=$(sed -n 's/.*Width: *//p' <<<"$INFO")
HOEHE=$(sed -n 's/.*Height: *//p' <<<"$INFO")
xdotool mousemove "$((X + BREITE * 45 / 100))" "$((Y + ${ZEILE_Y:-75}))"
sleep 1.5
import -window root -crop "${BREITE}x${HOEHE}+${X}+${Y}" +repage "$ORDNER/uebersicht.png"
echo "$ORDNER/uebersicht.png"
