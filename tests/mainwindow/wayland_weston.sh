#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on Wayland: a headless weston of its own, Kalvoren with
# Qt's Wayland platform (qt6-wayland). Its Wayland requests are logged
# (WAYLAND_DEBUG), which shows what a window manager would see:
# - the program runs on Wayland, not through XWayland, and shows its window
#   "Kalvoren" with a first frame;
# - a second start on the same catalogue, with a launcher's activation
#   token, hands it over, opens no window and ends by itself;
# - ended as the desktop's logout ends it (SIGTERM, the same way as "&Ende"
#   and the close box: the window's close event), it writes both files and
#   leaves neither lock nor socket;
# - started again and ended with "&Ende", chosen through AT-SPI as a screen
#   reader's user chooses it (there is no xdotool for Wayland), it does the
#   same. This part needs a D-Bus session bus and the accessibility bus,
#   started here (dbus, at-spi2-core, python3-gi, gir1.2-atspi-2.0).
#
#   wayland_weston.sh PROGRAMM
set -uo pipefail

VERWENDUNG="PROGRAMM"
# shellcheck source=../support/anfang.sh
source "$(dirname "$0")/../support/anfang.sh"
brauche_werkzeuge "apt-get install weston" weston iconv cmp
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "SKIP: Qt's Wayland platform is missing (apt-get install qt6-wayland)"
    exit $UEBERSPRINGEN
fi

# Every process started here carries the mark KALVOREN_WAYLAND_LAUF, also
# those the buses start on their own, so that the clean-up finds them all.
lege_arbeit_an KALVOREN_WAYLAND_LAUF
export WAYLAND_DISPLAY="kalvoren-test-$$"
unset DISPLAY
export QT_QPA_PLATFORM=wayland
WESTON_PID=""
PIDS=()
aufraeumen() {
    local p
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null; done
    if [ -n "$WESTON_PID" ]; then kill "$WESTON_PID" 2>/dev/null; wait "$WESTON_PID" 2>/dev/null; fi
    beende_markierte 1
    rm -rf "$ARBEIT"
}
fange_ende_ab

fehler=0
ok() { echo "ok   $*"; }
nok() { echo "FAIL $*"; fehler=1; }

weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
    >"$ARBEIT/weston.log" 2>&1 &
WESTON_PID=$!
if ! warte_bis test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"; then
    echo "weston did not start:"; cat "$ARBEIT/weston.log"; exit 1
fi

ORDNER=$ARBEIT/programm
mkdir "$ORDNER"
cp "$PROGRAMM" "$ORDNER/kalvoren"
printf '%s\r\n' "Kanal 1" "Kanal 2" | iconv -f UTF-8 -t WINDOWS-1252 >"$ORDNER/Sender.dat"
printf '%s\r\n' "Spielfilme" "00:05" "04:00" " 1" "Erster Film" "Kanal 1" "01:30" "" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ORDNER/Kassetten.dat"
cp "$ORDNER/Sender.dat" "$ARBEIT/sender.soll"
cp "$ORDNER/Kassetten.dat" "$ARBEIT/kassetten.soll"

# 1. The first start shows its window on Wayland.
(cd "$ORDNER" && WAYLAND_DEBUG=client exec ./kalvoren) >"$ARBEIT/erster.log" 2>&1 &
ERSTER=$!
PIDS+=("$ERSTER")
fenster_gezeigt() {
    grep -qE 'xdg_toplevel@[0-9]+\.set_title\("Kalvoren"\)' "$ARBEIT/erster.log" &&
        grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$ARBEIT/erster.log"
}
if warte_bis fenster_gezeigt; then ok "the window \"Kalvoren\" is shown on Wayland with a first frame"; else
    nok "no window \"Kalvoren\" on Wayland:"; grep -v '^\[' "$ARBEIT/erster.log" | head -20
fi
if grep -q 'libqwayland' "/proc/$ERSTER/maps" && ! grep -q 'libqxcb' "/proc/$ERSTER/maps"; then
    ok "Qt's Wayland platform, not X11"
else
    nok "not on Qt's Wayland platform"
fi
sleep 0.3 # the start-up timer sizes the window after 100 ms
sender_vorher=$(stat -c %i "$ORDNER/Sender.dat")
kassetten_vorher=$(stat -c %i "$ORDNER/Kassetten.dat")

# 2. A second start with a launcher's token ends by itself without a window.
(cd "$ORDNER" && XDG_ACTIVATION_TOKEN=token-aus-dem-startmenue WAYLAND_DEBUG=client exec ./kalvoren) \
    >"$ARBEIT/zweiter.log" 2>&1 &
ZWEITER=$!
PIDS+=("$ZWEITER")
if warte_bis beendet "$ZWEITER"; then
    wait "$ZWEITER"
    code=$?
    if [ $code -eq 0 ]; then ok "the second start ended by itself with 0"; else nok "the second start ended with $code"; fi
else
    nok "the second start did not end within 10 s"
fi
if grep -qE 'get_toplevel|wl_surface@[0-9]+\.attach' "$ARBEIT/zweiter.log"; then
    nok "the second start made a window"
else
    ok "the second start made no window"
fi
if [ "$(stat -c %i "$ORDNER/Sender.dat")" = "$sender_vorher" ] &&
    [ "$(stat -c %i "$ORDNER/Kassetten.dat")" = "$kassetten_vorher" ]; then
    ok "the second start wrote nothing"
else
    nok "the second start wrote into the folder"
fi
if beendet "$ERSTER"; then nok "the first program ended"; else ok "the first program runs on"; fi

# 3. Logout: the first program saves both files and ends with 0.
kill -TERM "$ERSTER"
if warte_bis beendet "$ERSTER"; then
    wait "$ERSTER"
    code=$?
    if [ $code -eq 0 ]; then ok "ended with 0 after SIGTERM"; else nok "ended with $code after SIGTERM"; fi
else
    nok "did not end within 10 s of SIGTERM"
fi
if [ "$(stat -c %i "$ORDNER/Sender.dat")" != "$sender_vorher" ] &&
    [ "$(stat -c %i "$ORDNER/Kassetten.dat")" != "$kassetten_vorher" ] &&
    cmp -s "$ORDNER/Sender.dat" "$ARBEIT/sender.soll" &&
    cmp -s "$ORDNER/Kassetten.dat" "$ARBEIT/kassetten.soll"; then
    ok "both files written anew at the end, the catalogue unchanged"
else
    nok "the files were not written at the end as they were"
fi
uebrig=$(cd "$ORDNER" && ls -A | tr '\n' ' ')
if [ "$uebrig" = "Kassetten.dat Sender.dat kalvoren " ]; then ok "no lock left"; else nok "left in the folder: $uebrig"; fi
if ls "$XDG_RUNTIME_DIR" | grep -q '^kalvoren-[0-9]'; then nok "the socket is left"; else ok "no socket left"; fi

# 4. "&Ende" through AT-SPI: the program saves both files and ends with 0.
if [ -z "$BUSSTARTER" ] || ! command -v dbus-daemon >/dev/null ||
    ! /usr/bin/python3 -c "import gi; gi.require_version('Atspi', '2.0')" 2>/dev/null; then
    echo "SKIP \"&Ende\" through AT-SPI: dbus, at-spi2-core or python3-gi is missing"
    [ $fehler -eq 0 ]
    exit
fi
starte_sitzungsbus || exit 1

(cd "$ORDNER" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=client exec ./kalvoren) \
    >"$ARBEIT/dritter.log" 2>&1 &
DRITTER=$!
PIDS+=("$DRITTER")
sender_vorher=$(stat -c %i "$ORDNER/Sender.dat")
kassetten_vorher=$(stat -c %i "$ORDNER/Kassetten.dat")
if /usr/bin/python3 "$HIER/atspi_ende.py" "$DRITTER"; then
    if warte_bis beendet "$DRITTER"; then
        wait "$DRITTER"
        code=$?
        if [ $code -eq 0 ]; then ok "ended with 0 after \"&Ende\""; else nok "ended with $code after \"&Ende\""; fi
    else
        nok "did not end within 10 s of \"&Ende\""
    fi
    if grep -qE 'xdg_toplevel@[0-9]+\.set_title\("Kalvoren"\)' "$ARBEIT/dritter.log"; then
        ok "that run was on Wayland too"
    else
        nok "that run was not on Wayland"
    fi
    if [ "$(stat -c %i "$ORDNER/Sender.dat")" != "$sender_vorher" ] &&
        [ "$(stat -c %i "$ORDNER/Kassetten.dat")" != "$kassetten_vorher" ] &&
        cmp -s "$ORDNER/Sender.dat" "$ARBEIT/sender.soll" &&
        cmp -s "$ORDNER/Kassetten.dat" "$ARBEIT/kassetten.soll"; then
        ok "\"&Ende\" wrote both files anew, the catalogue unchanged"
    else
        nok "\"&Ende\" did not write the files as they were"
    fi
    uebrig=$(cd "$ORDNER" && ls -A | tr '\n' ' ')
    if [ "$uebrig" = "Kassetten.dat Sender.dat kalvoren " ]; then ok "no lock left after \"&Ende\""; else
        nok "left in the folder after \"&Ende\": $uebrig"
    fi
else
    nok "\"&Ende\" could not be chosen through AT-SPI"; grep -v '^\[' "$ARBEIT/dritter.log" | head
fi

[ $fehler -eq 0 ]
