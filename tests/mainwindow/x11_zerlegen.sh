#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# "Aufnahme zerlegen …" in the real program under Xvfb, by keyboard: a
# recording chosen through Qt's file dialog is cut into one file per film
# beside it with the real ffmpeg; an exact cut is cancelled in its progress
# window; without a cassette, and with ffmpeg missing from the PATH, the
# command says so. The catalogue stays as it was.
#
#   x11_zerlegen.sh PROGRAMM [PFAD ...]
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"
brauche_werkzeuge "apt-get install ffmpeg" ffmpeg ffprobe

export HOME="$ARBEIT/heim"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$XDG_CONFIG_HOME"

beispiel() {
    local o
    o=$(neuer_ordner "$1")
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    cp "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
    echo "$o"
}

unveraendert() {
    pruefe_datei "$1/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$1/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# 100 minutes of a tiny grey picture at one frame a second: the first film
# (01:30) fits, the second (01:45) is cut short.
aufnahme() {
    mkdir -p "$(dirname "$1")"
    ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=gray:s=16x16:r=1 -t 6000 \
        -c:v mpeg4 -g 60 "$1"
}

dauer() {
    ffprobe -v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "$1"
}

# Opens the dialog for the first cassette and chooses the recording through
# "Durchsuchen …", which has the focus.
oeffne_mit_aufnahme() {
    tasten Home
    tasten alt+x z
    warte_fenster 'Aufnahme zerlegen' || return 1
    tasten space
    warte_fenster 'Aufnahme wählen' || return 1
    tasten ctrl+a
    tippe "$1"
    tasten Return
    warte_zu 'Aufnahme wählen' || return 1
    warte_fenster 'Aufnahme zerlegen' || return 1
    sleep 1 # ffprobe reads the length
}

pfad_zerlegen() {
    local o band="$ARBEIT/band 1/Band – Jürgen.mkv" erster zweiter
    o=$(beispiel zerlegen)
    aufnahme "$band" || return 1
    starte "$o" || return 1
    oeffne_mit_aufnahme "$band" || return 1
    # From "Durchsuchen …": Bandanfang, Zielordner, its button, the two
    # boxes, the plan, "Zerlegen".
    tasten Tab Tab Tab Tab Tab Tab Tab Return
    erster="$ARBEIT/band 1/01 Erster Film.mkv"
    zweiter="$ARBEIT/band 1/02 Zweiter Film.mkv"
    warte_fenster 'Aufnahme zerlegt' || return 1
    tasten Return
    warte_zu 'Aufnahme zerlegt' || return 1
    warte_fenster 'Aufnahme zerlegen' || return 1
    tasten Escape
    warte_zu 'Aufnahme zerlegen' || return 1
    tasten alt+e
    warte_ende || return 1
    ls -A "$ARBEIT/band 1"
    [ -f "$erster" ] && [ -f "$zweiter" ] || { echo "films not written"; return 1; }
    # Copied at key frames a minute apart: within a minute of the plan.
    awk -v a="$(dauer "$erster")" -v b="$(dauer "$zweiter")" \
        'BEGIN { exit !(a >= 5400 && a <= 5460 && b >= 540 && b <= 600) }' ||
        { echo "lengths $(dauer "$erster") and $(dauer "$zweiter")"; return 1; }
    [ "$(ls -A "$ARBEIT/band 1" | wc -l)" -eq 3 ] || { echo "files left over"; return 1; }
    unveraendert "$o"
}

pfad_ohne_kassette() {
    local o
    o=$(beispiel ohne_kassette)
    starte "$o" || return 1
    tasten alt+x z
    warte_fenster 'Fehler' || return 1
    tasten Return
    warte_zu 'Fehler' || return 1
    tasten alt+e
    warte_ende || return 1
    unveraendert "$o"
}

# An exact cut of a recording with a tone (its encoding takes a while) is
# cancelled in its progress window by Return on "Abbrechen": no file stays.
pfad_abbrechen() {
    local o band="$ARBEIT/band 3/band.mkv"
    o=$(beispiel abbrechen)
    mkdir -p "$(dirname "$band")"
    ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=gray:s=16x16:r=1 \
        -f lavfi -i sine=f=440:r=8000 -t 6000 -c:v mpeg4 -g 60 -c:a flac "$band" || return 1
    starte "$o" || return 1
    oeffne_mit_aufnahme "$band" || return 1
    # To "Genau schneiden" and on, then to "Zerlegen".
    tasten Tab Tab Tab Tab space Tab Tab Tab Return
    warte_fenster 'Aufnahme wird zerlegt' || return 1
    sleep 1
    tasten Return
    warte_zu 'Aufnahme wird zerlegt' || return 1
    warte_fenster 'Aufnahme zerlegen' || return 1
    tasten Escape
    warte_zu 'Aufnahme zerlegen' || return 1
    tasten alt+e
    warte_ende || return 1
    [ "$(ls -A "$ARBEIT/band 3")" = "band.mkv" ] || { echo "left:"; ls -A "$ARBEIT/band 3"; return 1; }
    unveraendert "$o"
}

# ffprobe alone on the PATH: the length is read, the cut is refused.
pfad_ohne_ffmpeg() {
    local o band="$ARBEIT/band 2/band.mkv" nur="$ARBEIT/nur_ffprobe"
    o=$(beispiel ohne_ffmpeg)
    aufnahme "$band" || return 1
    mkdir -p "$nur"
    ln -s "$(command -v ffprobe)" "$nur/ffprobe"
    printf '#!/bin/sh\nPATH="%s" exec ./kalvoren\n' "$nur" >"$o/ohne_ffmpeg"
    chmod +x "$o/ohne_ffmpeg"
    starte "$o" ./ohne_ffmpeg || return 1
    oeffne_mit_aufnahme "$band" || return 1
    tasten Tab Tab Tab Tab Tab Tab Tab Return
    warte_fenster 'Fehler' || return 1
    tasten Return
    warte_zu 'Fehler' || return 1
    warte_fenster 'Aufnahme zerlegen' || return 1
    tasten Escape
    warte_zu 'Aufnahme zerlegen' || return 1
    tasten alt+e
    warte_ende || return 1
    [ "$(ls -A "$ARBEIT/band 2")" = "band.mkv" ] || { echo "files written"; return 1; }
    unveraendert "$o"
}

PFADE=(ohne_kassette zerlegen abbrechen ohne_ffmpeg)

[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
