#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/uebersicht.png: the window "Übersicht" under Xvfb on a
# catalogue of 24 stations and eight cassettes (one with a long name, one
# overfull, one empty), opened by keyboard and made taller so that more of
# the legend shows, with the mouse resting on a film so that its tooltip
# shows.
#   docs/uebersicht.sh build/kalvoren
# Needs xvfb, xdotool and ffmpeg.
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
printf '%s\r\n' \
    "Das Erste" "ZDF" "arte" "3sat" "RTL" "ProSieben" "SAT.1" "VOX" \
    "kabel eins" "BR" "WDR" "NDR" "MDR" "SWR" "hr" "rbb" \
    "ONE" "ZDFneo" "Tele 5" "RTL II" "Super RTL" "KiKA" "phoenix" "DMAX" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ARBEIT/Sender.dat"
printf '%s\r\n' \
    "Die unendliche Geschichte / Das Imperium schlägt zurück (Originalfassung mit Untertiteln, Director's Cut)" "20:15" "04:00" " 2" \
    "Die unendliche Geschichte" "Das Erste" "01:42" "" \
    "Das Imperium schlägt zurück" "ProSieben" "02:04" "" \
    "Krimis 1" "20:15" "04:00" " 3" \
    "Tatort" "Das Erste" "01:30" "" \
    "Polizeiruf 110" "MDR" "01:30" "" \
    "Der Alte" "ZDF" "01:00" "" \
    "Dokumentationen" "00:00" "03:00" " 4" \
    "Die Erde von oben" "arte" "00:50" "" \
    "Planet Erde" "NDR" "00:45" "" \
    "Terra X" "ZDFneo" "00:45" "" \
    "Abenteuer Alpen" "BR" "00:30" "" \
    "Serien – zu voll" "18:00" "03:00" " 7" \
    "Akte X" "ProSieben" "00:45" "" \
    "Unter uns" "RTL" "00:25" "" \
    "Friends" "SAT.1" "00:25" "" \
    "Scrubs" "kabel eins" "00:25" "" \
    "Die Simpsons" "Super RTL" "00:25" "" \
    "Lindenstraße" "WDR" "00:30" "" \
    "King of Queens" "RTL II" "00:25" "" \
    "Kultur" "21:00" "04:00" " 3" \
    "Kulturzeit" "3sat" "00:40" "" \
    "Metropolis" "Tele 5" "02:00" "" \
    "Die Sendung mit der Maus" "KiKA" "00:30" "" \
    "Nachrichten und Magazine" "19:00" "03:00" " 4" \
    "phoenix runde" "phoenix" "00:45" "" \
    "hessenschau" "hr" "00:30" "" \
    "Abendschau" "rbb" "00:30" "" \
    "Landesschau" "SWR" "00:30" "" \
    "Spielfilme" "20:15" "05:00" " 3" \
    "Casablanca" "VOX" "01:42" "" \
    "Der dritte Mann" "ONE" "01:45" "" \
    "Fast & Furious" "DMAX" "01:20" "" \
    "Leer" "00:00" "03:00" " 0" |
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
xdotool windowsize --sync "$UEBERSICHT" 1000 800
xdotool windowmove --sync "$UEBERSICHT" 140 40
sleep 0.5
# The mouse on the second film of the second row: its tooltip shows.
INFO=$(xwininfo -id "$UEBERSICHT")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$INFO")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$INFO")
BREITE=$(sed -n 's/.*Width: *//p' <<<"$INFO")
HOEHE=$(sed -n 's/.*Height: *//p' <<<"$INFO")
xdotool mousemove "$((X + BREITE * ${SPALTE_X:-68} / 100))" "$((Y + ${ZEILE_Y:-115}))"
sleep 1.5
ffmpeg -loglevel error -y -f x11grab -video_size "${BREITE}x${HOEHE}" -i "$DISPLAY+$X,$Y" \
    -frames:v 1 "$ORDNER/uebersicht.png"
echo "$ORDNER/uebersicht.png"
