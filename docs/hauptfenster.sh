#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of the main window in docs/: the window under Xvfb with a
# small catalogue, the first cassette and its second film chosen by keyboard.
#   docs/hauptfenster.sh build/kalvoren           docs/hauptfenster.png, the window alone
#   docs/hauptfenster.sh build/kalvoren rahmen    docs/fenstersymbol.png, the window in the
#       frame a window manager draws, with the program's icon in its title bar
#   docs/hauptfenster.sh build/kalvoren schrift11 docs/hauptfenster-11pt.png and
#       docs/eigenschaften-11pt.png: the window and the cassette's properties
#       (opened by Enter on the list), framed, in an 11-point sans font as a
#       GNOME desktop sets it (DejaVu Sans 11, set through Qt's own KDE
#       settings reader, which needs no extra package; the title bars in the
#       same font, bold)
# Needs xvfb, xdotool, x11-utils and imagemagick; the frame also openbox, whose
# title bar shows the window's own icon (only for these pictures:
# apt-get install --no-install-recommends openbox).
set -euo pipefail
PROGRAMM=$(realpath "$1")
MODUS=${2:-}
RAHMEN=$MODUS
ORDNER=$(cd "$(dirname "$0")" && pwd)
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
    "Die Alpen" "ZDF" "00:45" "Teil 2" \
    "Serien – Tatort" "21:45" "04:00" " 0" \
    "Urlaub 2003" "10:00" "01:30" " 0" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ARBEIT/Kassetten.dat"

# The window takes half the screen: a smaller screen for the framed picture.
SCHIRM=1280x1024x24
[ "$MODUS" = rahmen ] && SCHIRM=1024x640x24
mkdir -p "$ARBEIT/konfig/openbox"
if [ "$MODUS" = schrift11 ]; then
    printf '[General]\nfont=DejaVu Sans,11,-1,5,50,0,0,0,0,0\n' >"$ARBEIT/konfig/kdeglobals"
    sed 's|<name>sans</name>|<name>DejaVu Sans</name>|; s|<size>8</size>|<size>11</size>|' \
        /etc/xdg/openbox/rc.xml >"$ARBEIT/konfig/openbox/rc.xml"
fi
Xvfb -displayfd 3 -screen 0 "$SCHIRM" -nolisten tcp 3>"$ARBEIT/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$ARBEIT/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$ARBEIT/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

if [ -n "$RAHMEN" ]; then
    # openbox with its own defaults, whatever the user has configured.
    XDG_CONFIG_HOME="$ARBEIT/konfig" openbox >/dev/null 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

if [ "$MODUS" = schrift11 ]; then
    (cd "$ARBEIT" && XDG_CONFIG_HOME="$ARBEIT/konfig" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 \
        exec ./kalvoren) >/dev/null 2>&1 &
else
    (cd "$ARBEIT" && exec ./kalvoren) >/dev/null 2>&1 &
fi
PROG_PID=$!
FENSTER=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kalvoren$' | head -n1)
sleep 1 # the start-up timer sizes and centres the window after 100 ms
if [ -n "$RAHMEN" ]; then
    xdotool windowactivate --sync "$FENSTER"
else
    xdotool windowfocus --sync "$FENSTER" # no window manager to ask
fi
xdotool key --delay 100 Down Tab Down Down
sleep 0.5

# The frame around a window: the window's place on the screen and the
# frame's extents as openbox announces them.
mit_rahmen() {
    local info X Y BREITE HOEHE LINKS RECHTS OBEN UNTEN
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    BREITE=$(sed -n 's/.*Width: *//p' <<<"$info")
    HOEHE=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r LINKS RECHTS OBEN UNTEN < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    import -window root \
        -crop "$((BREITE + LINKS + RECHTS))x$((HOEHE + OBEN + UNTEN))+$((X - LINKS))+$((Y - OBEN))" \
        +repage "$2"
    echo "$2"
}

case "$MODUS" in
"")
    import -window "$FENSTER" "$ORDNER/hauptfenster.png"
    echo "$ORDNER/hauptfenster.png"
    ;;
rahmen)
    mit_rahmen "$FENSTER" "$ORDNER/fenstersymbol.png"
    ;;
schrift11)
    mit_rahmen "$FENSTER" "$ORDNER/hauptfenster-11pt.png"
    # Back to the list, whose chosen cassette Enter opens.
    xdotool key --delay 100 shift+Tab Return
    DIALOG=$(timeout 20 xdotool search --sync --onlyvisible --name '^Eigenschaften$' | head -n1)
    sleep 0.5
    mit_rahmen "$DIALOG" "$ORDNER/eigenschaften-11pt.png"
    xdotool key Escape
    ;;
esac
