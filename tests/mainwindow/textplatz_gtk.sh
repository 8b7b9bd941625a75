#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# The fit test on a real X display at a device pixel ratio of 1, with Qt's
# GTK theme and the GNOME desktop's font, Cantarell 11: larger than Qt's
# default, without the scaling a font DPI brings.
#
#   textplatz_gtk.sh PRUEFPROGRAMM
set -uo pipefail

VERWENDUNG="PRUEFPROGRAMM"
# shellcheck source=../support/anfang.sh
source "$(dirname "$0")/../support/anfang.sh"
brauche_werkzeuge "apt-get install xvfb x11-xkb-utils fontconfig" Xvfb setxkbmap fc-list
if [ -z "$(fc-list :family=Cantarell)" ]; then
    echo "SKIP: the font Cantarell is missing (apt-get install fonts-cantarell)"
    exit $UEBERSPRINGEN
fi

lege_arbeit_an
aufraeumen() {
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null
    rm -rf "$ARBEIT"
}
fange_ende_ab
starte_xvfb || exit 1

# GTK takes the desktop font from its settings; the theme hands it to Qt.
# They lie in a system folder of settings: the test program gives itself a
# home folder of its own.
mkdir -p "$ARBEIT/einstellungen/gtk-3.0"
printf '[Settings]\ngtk-font-name=Cantarell 11\n' >"$ARBEIT/einstellungen/gtk-3.0/settings.ini"
XDG_CONFIG_DIRS="$ARBEIT/einstellungen" QT_QPA_PLATFORMTHEME=gtk3 \
    KALVOREN_DESKTOPSCHRIFT="Cantarell,11" "$PROGRAMM"
