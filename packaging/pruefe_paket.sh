#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Kalvoren installs, runs and uninstalls like a desktop program on Debian:
#  1. builds the program and the package (cpack -G DEB) in a build folder;
#  2. installs into a temporary prefix and checks the layout, the desktop
#     entry (desktop-file-validate), the AppStream metadata (appstreamcli)
#     and the manual page (groff, no warning allowed);
#  3. checks the package with lintian (no error or warning allowed);
#  4. installs it with apt, starts /usr/bin/kalvoren under Xvfb as the
#     unprivileged user nobody with a fresh HOME, waits for its window,
#     ends it with "&Ende" (Alt+E) and looks for the catalogue in
#     $HOME/.local/share/kalvoren;
#  5. removes the package and checks that none of its files is left.
#
#   packaging/pruefe_paket.sh [BUILD_FOLDER]     (default build-paket)
#
# Runs as root: it installs and removes the package kalvoren on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
QUELLE=$(pwd)
BAU=$(realpath -m "${1:-build-paket}")
ID=de.kalvoren.Kalvoren
export DEBIAN_FRONTEND=noninteractive
export LANG=C.UTF-8

if [ "$(id -u)" -ne 0 ]; then
    echo "pruefe_paket.sh installs and removes a package: run it as root" >&2
    exit 2
fi

fehler=0
bestanden=0
ok() {
    echo "ok   $*"
    bestanden=$((bestanden + 1))
}
nok() {
    echo "FAIL $*"
    fehler=$((fehler + 1))
}

# The work folder ARBEIT, its clean-up, and starting, waiting for and ending
# the program on an Xvfb display, as the display tests do it.
# shellcheck source=../tests/support/x11hilfe.sh
source "$QUELLE/tests/support/x11hilfe.sh"

# 1. The program and the package ------------------------------------------
cmake -S "$QUELLE" -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVOREN_TESTS=OFF >/dev/null
cmake --build "$BAU"
rm -f "$BAU"/kalvoren_*.deb
(cd "$BAU" && cpack -G DEB >"$ARBEIT/cpack.log") || { cat "$ARBEIT/cpack.log"; exit 1; }
ARCH=$(dpkg --print-architecture)
VERSION=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BAU/CPackConfig.cmake")
PAKET=$BAU/kalvoren_${VERSION}_${ARCH}.deb
if [ -f "$PAKET" ]; then ok "cpack made $(basename "$PAKET")"; else
    nok "cpack made no $(basename "$PAKET"):"; ls "$BAU"/*.deb 2>/dev/null; exit 1
fi
dpkg-deb --field "$PAKET"
dpkg-deb --field "$PAKET" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' >"$ARBEIT/abhaengig"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
    if grep -qx "$lib" "$ARBEIT/abhaengig"; then ok "depends on $lib"; else nok "no dependency on $lib"; fi
done
empfohlen=$(dpkg-deb --field "$PAKET" Recommends)
if [ "$empfohlen" = "qt6-wayland, ffmpeg" ]; then ok "recommends qt6-wayland and ffmpeg"; else nok "recommends '$empfohlen', expected qt6-wayland, ffmpeg"; fi

# 2. The installed files ---------------------------------------------------
PRAEFIX=$ARBEIT/praefix
cmake --install "$BAU" --prefix "$PRAEFIX" >/dev/null
DATEN=$PRAEFIX/share
for datei in bin/kalvoren share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
    share/icons/hicolor/scalable/apps/$ID.svg share/man/man1/kalvoren.1; do
    if [ -f "$PRAEFIX/$datei" ]; then ok "installed $datei"; else nok "not installed: $datei"; fi
done
# A PNG's width and height are the two big-endian words at byte 16.
for groesse in 16 22 24 32 48 64 128 256; do
    png=$DATEN/icons/hicolor/${groesse}x${groesse}/apps/$ID.png
    masse=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null |
        awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
    if [ "$masse" = "${groesse}x${groesse}" ]; then ok "icon ${groesse}x${groesse}"; else
        nok "icon ${groesse}x${groesse}: found '${masse}'"
    fi
done
if desktop-file-validate "$DATEN/applications/$ID.desktop"; then ok "desktop-file-validate"; else
    nok "desktop-file-validate"
fi
AUFRUF=$(sed -n 's/^Exec=//p' "$DATEN/applications/$ID.desktop")
if [ "$AUFRUF" = "$PRAEFIX/bin/kalvoren" ]; then ok "Exec=$AUFRUF"; else
    nok "Exec is '$AUFRUF', expected $PRAEFIX/bin/kalvoren"
fi
if appstreamcli validate --no-net "$DATEN/metainfo/$ID.metainfo.xml"; then ok "appstreamcli validate"; else
    nok "appstreamcli validate"
fi
if grep -q '<project_license>GPL-3.0-or-later</project_license>' "$DATEN/metainfo/$ID.metainfo.xml"; then
    ok "AppStream names the licence"
else
    nok "AppStream names no project_license GPL-3.0-or-later"
fi
# groff reads the page as it is installed; any output on stderr is a warning.
groff -man -ww -Tutf8 "$DATEN/man/man1/kalvoren.1" >/dev/null 2>"$ARBEIT/groff.err" || true
if [ ! -s "$ARBEIT/groff.err" ]; then ok "groff -man -ww: no warnings"; else
    nok "groff -man -ww:"; cat "$ARBEIT/groff.err"
fi

# 3. lintian ---------------------------------------------------------------
lintian --info "$PAKET" >"$ARBEIT/lintian.txt" 2>&1 || true
cat "$ARBEIT/lintian.txt"
if grep -q '^E: ' "$ARBEIT/lintian.txt"; then nok "lintian reports errors"; else ok "lintian: no errors"; fi
if grep -q '^W: ' "$ARBEIT/lintian.txt"; then nok "lintian reports warnings"; else ok "lintian: no warnings"; fi

# 4. Install with apt, start as a user, end with "&Ende" -------------------
if dpkg-query -W -f='${Status}' kalvoren 2>/dev/null | grep -q 'install ok installed'; then
    apt-get remove -y kalvoren >/dev/null
fi
apt-get install -y "$PAKET"
dpkg-query -L kalvoren >"$ARBEIT/dateien"
for pfad in /usr/bin/kalvoren /usr/share/applications/$ID.desktop /usr/share/man/man1/kalvoren.1.gz \
    /usr/share/doc/kalvoren/copyright /usr/share/doc/kalvoren/changelog.gz /usr/share/de.kalvoren.Kalvoren/installiert; do
    if grep -qx "$pfad" "$ARBEIT/dateien"; then ok "package holds $pfad"; else nok "package lacks $pfad"; fi
done
# The licence in the machine-readable form Debian reads (DEP-5).
if head -n1 /usr/share/doc/kalvoren/copyright |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
    grep -qx 'License: GPL-3.0-or-later' /usr/share/doc/kalvoren/copyright; then
    ok "copyright is machine-readable and names GPL-3.0-or-later"
else
    nok "copyright is not the machine-readable licence"
fi
if grep -qx "Exec=/usr/bin/kalvoren" /usr/share/applications/$ID.desktop; then ok "installed entry runs /usr/bin/kalvoren"; else
    nok "installed entry: $(grep ^Exec= /usr/share/applications/$ID.desktop)"
fi

BENUTZER=nobody
GRUPPE=$(id -gn "$BENUTZER")
HEIM=$ARBEIT/heim
mkdir "$HEIM"
chown "$BENUTZER:$GRUPPE" "$HEIM"
chmod 700 "$HEIM"
chmod 755 "$ARBEIT" # nobody passes through to its HOME

starte_xvfb || { nok "Xvfb did not start"; exit 1; }

# A login's environment and nothing more: no XDG_DATA_HOME, no session bus.
setpriv --reuid="$BENUTZER" --regid="$GRUPPE" --clear-groups \
    env -i HOME="$HEIM" USER="$BENUTZER" LOGNAME="$BENUTZER" PATH=/usr/bin:/bin \
    LANG=C.UTF-8 DISPLAY="$DISPLAY" /usr/bin/kalvoren >"$ARBEIT/programm.log" 2>&1 &
PROG_PID=$!
ALLE_PIDS+=("$PROG_PID")
if warte_hauptfenster; then
    ok "the window \"Kalvoren\" is shown"
    # The window gets its icon right after it is shown. Into a file first:
    # grep -q would end the pipe early, and pipefail would count xprop's
    # broken pipe as a failure.
    for _ in $(seq 50); do
        xprop -id "$FENSTER" _NET_WM_ICON >"$ARBEIT/symbol.txt" || true
        grep -q 'Icon (16 x 16)' "$ARBEIT/symbol.txt" && break
        sleep 0.1
    done
    if grep -q 'Icon (16 x 16)' "$ARBEIT/symbol.txt"; then ok "the window has its icon"; else
        nok "the window has no 16 px icon"
    fi
    # A desktop puts the window under its launcher by the window's class.
    klasse=$(xprop -id "$FENSTER" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
    soll=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/$ID.desktop)
    if [ -n "$klasse" ] && [ "$klasse" = "$soll" ]; then ok "window class $klasse matches StartupWMClass"; else
        nok "window class '$klasse', StartupWMClass '$soll'"
    fi
    tasten alt+e
    if warte_ende; then ok "kalvoren ended with code 0 after Alt+E"; else nok "kalvoren did not end normally"; fi
else
    nok "no window \"Kalvoren\" appeared; on the screen:"
    zeige_fenster
fi
KATALOG=$HEIM/.local/share/kalvoren
for datei in Sender.dat Kassetten.dat; do
    if [ -f "$KATALOG/$datei" ] && [ "$(stat -c %U "$KATALOG/$datei")" = "$BENUTZER" ]; then
        ok "$KATALOG/$datei written by $BENUTZER"
    else
        nok "no $KATALOG/$datei"
    fi
done
if [ -e /usr/bin/Sender.dat ] || [ -e /usr/bin/Kassetten.dat ]; then
    nok "a catalogue file was written beside /usr/bin/kalvoren"
fi
echo "in $HEIM:"
(cd "$HEIM" && find . -mindepth 1 | sort)

# 5. Remove it: none of its files may be left ------------------------------
apt-get remove -y kalvoren
if dpkg-query -W -f='${Status}' kalvoren 2>/dev/null | grep -q ' installed$'; then
    nok "kalvoren is still installed: $(dpkg-query -W -f='${Status}' kalvoren)"
fi
uebrig=0
while read -r pfad; do
    [ "$pfad" = /. ] && continue
    if [ -d "$pfad" ] && [ ! -L "$pfad" ]; then
        # A folder stays only while another package owns it too.
        if dpkg-query -S "$pfad" >/dev/null 2>&1; then continue; fi
    fi
    if [ -e "$pfad" ] || [ -L "$pfad" ]; then
        echo "left after removal: $pfad"
        uebrig=1
    fi
done <"$ARBEIT/dateien"
for ordner in /usr/share/de.kalvoren.Kalvoren /usr/share/doc/kalvoren; do
    [ -e "$ordner" ] && { echo "left after removal: $ordner"; uebrig=1; }
done
if [ $uebrig -eq 0 ]; then ok "removed without leftovers ($(wc -l <"$ARBEIT/dateien") paths checked)"; else
    nok "files left after removal"
fi

echo "pruefe_paket: $bestanden passed, $fehler failed"
[ $fehler -eq 0 ]
