#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a screen reader meets it: build/kalvoren runs from a
# folder of its own under Xvfb, with a D-Bus session bus and the AT-SPI
# accessibility bus and registry of its own, all started here; the client
# atspi_pruefung.py drives it by keyboard (xdotool) and reads every window
# through AT-SPI, as Orca does.
#
#   atspi_test.sh PROGRAMM
#
# Skips (77) only when a tool it needs is missing. Whatever it started is
# ended on every way out, also on failure or interruption.
set -uo pipefail

VERWENDUNG="PROGRAMM"
# shellcheck source=../support/anfang.sh
source "$(dirname "$0")/../support/anfang.sh"
brauche_werkzeuge "apt-get install xvfb x11-xkb-utils xdotool dbus" \
    Xvfb setxkbmap xdotool dbus-daemon dbus-send iconv
if [ -z "$BUSSTARTER" ]; then
    echo "SKIP: at-spi-bus-launcher is missing (apt-get install at-spi2-core)"
    exit $UEBERSPRINGEN
fi
# The Python of the system: one from elsewhere on the PATH (pyenv, a venv)
# lacks the Debian bindings.
PYTHON=""
for kandidat in /usr/bin/python3 python3; do
    if "$kandidat" -c "import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi" \
        2>/dev/null; then
        PYTHON=$kandidat
        break
    fi
done
if [ -z "$PYTHON" ]; then
    echo "SKIP: no python3 with the AT-SPI bindings (apt-get install python3-gi gir1.2-atspi-2.0)"
    exit $UEBERSPRINGEN
fi

# Every process started here carries the mark KALVOREN_ATSPI_LAUF, also
# those that the buses start on their own (the registry), so the clean-up
# finds them all by it; the accessibility bus puts its socket in ARBEIT.
# The dialogs' remembered choices start empty in its own home.
lege_arbeit_an KALVOREN_ATSPI_LAUF
XVFB_PID=""
PROG_PID=""
KLIENT_PID=""

beende() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

aufraeumen() {
    beende "$KLIENT_PID"
    beende "$PROG_PID"
    beende_sitzungsbus
    beende "$XVFB_PID"
    beende_markierte
    rm -rf "$ARBEIT"
}
fange_ende_ab

# Waits up to 10 s; $1 names what is waited for, the rest is the test.
warte_auf() {
    local was=$1
    shift
    warte_bis "$@" && return 0
    echo "$was did not come up within 10 s"
    return 1
}

# The display with a session bus of this run alone and the accessibility
# bus on it, started before the program asks the session bus for it.
starte_xvfb || exit 1

# The program in a folder of its own with two stations, one cassette of two
# films and an empty one; what it writes there is not looked at.
ORDNER="$ARBEIT/programm"
mkdir "$ORDNER"
cp "$PROGRAMM" "$ORDNER/kalvoren"
printf '%s\r\n' "Kanal 1" "Kanal 2" | iconv -f UTF-8 -t WINDOWS-1252 >"$ORDNER/Sender.dat"
printf '%s\r\n' "Spielfilme" "00:05" "04:00" " 2" \
    "Erster Film" "Kanal 1" "01:30" "" \
    "Zweiter Film" "Kanal 2" "01:45" "mit Werbung" \
    "Leer" "00:00" "03:00" " 0" |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ORDNER/Kassetten.dat"
(cd "$ORDNER" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec ./kalvoren) >"$ARBEIT/programm.log" 2>&1 &
PROG_PID=$!

# In the background, so that an interruption reaches the clean-up at once.
"$PYTHON" "$HIER/atspi_pruefung.py" "$PROG_PID" &
KLIENT_PID=$!
wait "$KLIENT_PID"
ergebnis=$?
KLIENT_PID=""
programm_beendet() {
    beendet "$PROG_PID"
}
if [ $ergebnis -eq 0 ]; then
    # The client has chosen "&Ende": the program must end by itself, with 0.
    if warte_auf "the end of the program" programm_beendet; then
        wait "$PROG_PID"
        code=$?
        PROG_PID=""
        if [ $code -ne 0 ]; then
            echo "the program ended with code $code"
            ergebnis=1
        fi
    else
        ergebnis=1
    fi
fi
if [ $ergebnis -ne 0 ]; then
    echo "--- program output:"; cat "$ARBEIT/programm.log"
fi
exit $ergebnis
