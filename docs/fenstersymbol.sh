#!/usr/bin/env bash
# Takes docs/fenstersymbol.png: the main window with its frame, as a window
# manager draws it, showing the program's icon in the title bar. The window
# manager is openbox, whose title bar shows the window's own icon.
#   docs/fenstersymbol.sh build/kalvoren
#   (needs xvfb, xdotool, x11-utils, imagemagick and openbox; openbox is only
#   for this picture: apt-get install --no-install-recommends openbox)
set -euo pipefail
PROGRAMM=$(realpath "$1")
ZIEL=$(cd "$(dirname "$0")" && pwd)/fenstersymbol.png
ARBEIT=$(mktemp -d)
XVFB_PID=""
WM_PID=""
PROG_PID=""
aufraeumen() {
    [ -n "$PROG_PID" ] && kill "$PROG_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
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
    "Die Alpen" "ZDF" "00:45" "Teil 2" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ARBEIT/Kassetten.dat"

# A small screen, so that the window (half the screen) stays small.
Xvfb -displayfd 3 -screen 0 1024x640x24 -nolisten tcp 3>"$ARBEIT/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$ARBEIT/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$ARBEIT/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# openbox with its own defaults, whatever the user has configured.
XDG_CONFIG_HOME="$ARBEIT/konfig" openbox >/dev/null 2>&1 &
WM_PID=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

(cd "$ARBEIT" && exec ./kalvoren) >/dev/null 2>&1 &
PROG_PID=$!
FENSTER=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvoren$' | head -n1)
sleep 1 # the start-up timer sizes and centres the window after 100 ms
xdotool windowactivate --sync "$FENSTER"
xdotool key --delay 100 Down Tab Down Down
sleep 0.5

# The frame around the window: the window's place on the screen and the
# frame's extents as openbox announces them.
X=$(xwininfo -id "$FENSTER" | sed -n 's/.*Absolute upper-left X: *//p')
Y=$(xwininfo -id "$FENSTER" | sed -n 's/.*Absolute upper-left Y: *//p')
BREITE=$(xwininfo -id "$FENSTER" | sed -n 's/.*Width: *//p')
HOEHE=$(xwininfo -id "$FENSTER" | sed -n 's/.*Height: *//p')
read -r LINKS RECHTS OBEN UNTEN < <(xprop -id "$FENSTER" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
import -window root -crop "$((BREITE + LINKS + RECHTS))x$((HOEHE + OBEN + UNTEN))+$((X - LINKS))+$((Y - OBEN))" \
    +repage "$ZIEL"
echo "$ZIEL"
