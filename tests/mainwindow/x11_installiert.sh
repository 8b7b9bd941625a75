#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# An installed copy keeps each user's catalogue in the user's data folder and
# writes nothing into the installation; the same program copied into a
# folder of its own keeps its files beside it. The build is installed into a
# temporary prefix and run under Xvfb as an unprivileged user (nobody, when
# the test runs as root) with a temporary HOME.
#
#   x11_installiert.sh BUILD_ORDNER [PFAD ...]
set -uo pipefail

VERWENDUNG="BUILD_ORDNER [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"
BUILD=$PROGRAMM
PROGRAMM="$BUILD/kalvoren"

# Everything the user owns lies below BENUTZER; the prefix belongs to root
# when the test runs as root, as an installation would.
chmod 755 "$ARBEIT"
BENUTZER="$ARBEIT/benutzer"
PRAEFIX="$ARBEIT/praefix"
mkdir -p "$BENUTZER/home" "$BENUTZER/arbeit"
mkdir -m 700 "$BENUTZER/laufzeit"
ALS=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$BENUTZER"
    ALS=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

if ! cmake --install "$BUILD" --prefix "$PRAEFIX" >"$ARBEIT/install.log" 2>&1; then
    echo "cmake --install failed:"; cat "$ARBEIT/install.log"
    exit 1
fi

# Name, size and modification time of everything under a folder.
stand() {
    (cd "$1" && find . -printf '%p %s %T@\n' | sort)
}

# Starts PROGRAMM as the user, from the working folder, with a clean
# environment: HOME and the runtime folder are the user's; further
# variables (XDG_DATA_HOME=...) may follow the program.
starte_als_benutzer() {
    local programm=$1
    shift
    (cd "$BENUTZER/arbeit" &&
        exec env -i DISPLAY="$DISPLAY" HOME="$BENUTZER/home" XDG_RUNTIME_DIR="$BENUTZER/laufzeit" \
            LANG=C.UTF-8 PATH=/usr/bin:/bin ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
            UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@" "${ALS[@]}" "$programm") \
        >"$ARBEIT/programm.log" 2>&1 &
    PROG_PID=$!
    ALLE_PIDS+=("$PROG_PID")
    warte_hauptfenster
}

# Starts, ends with "&Ende", and checks that both files were made in the
# folder and nothing was written under the prefix or in the working folder.
lauf_installiert() {
    local erwartet=$1
    shift
    local vorher
    vorher=$(stand "$PRAEFIX")
    starte_als_benutzer "$PRAEFIX/bin/kalvoren" "$@" || return 1
    tasten alt+e
    warte_ende || return 1
    local datei
    for datei in Sender.dat Kassetten.dat; do
        if [ ! -f "$erwartet/$datei" ]; then
            echo "$erwartet/$datei is missing; the user's files:"
            (cd "$BENUTZER" && find . | sort)
            return 1
        fi
    done
    if [ "$(ls -A "$erwartet" | tr '\n' ' ')" != "Kassetten.dat Sender.dat " ]; then
        echo "in $erwartet: $(ls -A "$erwartet")"
        return 1
    fi
    if [ "$(stand "$PRAEFIX")" != "$vorher" ]; then
        echo "written under the prefix:"; diff <(echo "$vorher") <(stand "$PRAEFIX")
        return 1
    fi
    if [ -n "$(ls -A "$BENUTZER/arbeit")" ]; then
        echo "written into the working folder: $(ls -A "$BENUTZER/arbeit")"
        return 1
    fi
}

# Installed: the catalogue is made in ~/.local/share/kalvoren at the first
# start, and a second run keeps using it.
pfad_installiert() {
    local daten="$BENUTZER/home/.local/share/kalvoren"
    lauf_installiert "$daten" || return 1
    printf 'Kanal 1\r\n' >"$daten/Sender.dat"
    lauf_installiert "$daten" || return 1
    [ "$(cat "$daten/Sender.dat")" = $'Kanal 1\r' ] || { echo "the second run lost the catalogue"; return 1; }
}

# XDG_DATA_HOME names the user's data folder.
pfad_xdg_data_home() {
    lauf_installiert "$BENUTZER/daten/kalvoren" XDG_DATA_HOME="$BENUTZER/daten"
}

# The installed program copied into a folder of the user's own is portable
# again: its files lie beside it, and the user's data folder stays as it was.
pfad_kopie() {
    local tragbar="$BENUTZER/tragbar" daten="$BENUTZER/home/.local/share/kalvoren"
    mkdir -p "$tragbar" "$daten"
    cp "$PRAEFIX/bin/kalvoren" "$tragbar/"
    [ ${#ALS[@]} -gt 0 ] && chown -R nobody:nogroup "$tragbar" "$BENUTZER/home"
    local vorher
    vorher=$(stand "$daten")
    starte_als_benutzer "$tragbar/kalvoren" || return 1
    tasten alt+e
    warte_ende || return 1
    if [ "$(ls -A "$tragbar" | tr '\n' ' ')" != "Kassetten.dat Sender.dat kalvoren " ]; then
        echo "beside the copy: $(ls -A "$tragbar")"
        return 1
    fi
    [ "$(stand "$daten")" = "$vorher" ] || { echo "the copy wrote into the data folder"; return 1; }
}

PFADE=(installiert xdg_data_home kopie)
[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
