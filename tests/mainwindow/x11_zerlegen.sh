#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# "Aufnahme zerlegen …" in the real program under Xvfb, by keyboard: a
# recording chosen through Qt's file dialog is cut into one file per film
# beside it with the real ffmpeg; an exact cut is cancelled in its progress
# window; the program ended by SIGTERM or SIGKILL during a cut (an exact
# one, and a copy in two ffmpeg side by side) leaves no ffmpeg running and
# no unfinished file behind; without a cassette, and with ffmpeg missing
# from the PATH, the command says so. The catalogue stays as it was.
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
    # ffprobe reads the length, then the key frames around the cuts;
    # "Zerlegen" waits for them.
    sleep 0.5
    local i
    for i in $(seq 100); do
        pgrep -P "$PROG_PID" >/dev/null || return 0
        sleep 0.1
    done
    echo "ffprobe still runs after 10 s"
    return 1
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
    warte_fenster 'Zerlegen abgebrochen' || return 1
    tasten Return
    warte_zu 'Zerlegen abgebrochen' || return 1
    warte_fenster 'Aufnahme zerlegen' || return 1
    tasten Escape
    warte_zu 'Aufnahme zerlegen' || return 1
    tasten alt+e
    warte_ende || return 1
    [ "$(ls -A "$ARBEIT/band 3")" = "band.mkv" ] || { echo "left:"; ls -A "$ARBEIT/band 3"; return 1; }
    unveraendert "$o"
}

# An exact cut of a recording with a tone, running: the ffmpeg it started.
laufender_schnitt() {
    local o=$1 band=$2 i
    mkdir -p "$(dirname "$band")"
    ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=gray:s=16x16:r=1 \
        -f lavfi -i sine=f=440:r=8000 -t 6000 -c:v mpeg4 -g 60 -c:a flac "$band" || return 1
    starte "$o" || return 1
    oeffne_mit_aufnahme "$band" || return 1
    tasten Tab Tab Tab Tab space Tab Tab Tab Return
    warte_fenster 'Aufnahme wird zerlegt' || return 1
    for i in $(seq 100); do
        FFMPEG=$(pgrep -P "$PROG_PID" -x ffmpeg) && [ -n "$(ls -A "$(dirname "$band")" | grep '^\.01\.zerlegen')" ] &&
            return 0
        sleep 0.1
    done
    echo "no ffmpeg writing"; ls -A "$(dirname "$band")"
    return 1
}

# Whether the processes FFMPEG are gone within a second.
ffmpeg_weg() {
    local i p alle
    for i in $(seq 20); do
        alle=1
        for p in $FFMPEG; do
            case "$(prozesszustand "$p")" in "" | Z*) ;; *) alle=0 ;; esac
        done
        [ "$alle" -eq 1 ] && return 0
        sleep 0.05
    done
    echo "ffmpeg $FFMPEG still runs a second after the program ended"
    return 1
}

# SIGTERM (as a logout sends) in the middle of a cut: the program saves and
# ends, with it ffmpeg, and no unfinished file is left.
pfad_sigterm() {
    local o band="$ARBEIT/band 4/band.mkv"
    o=$(beispiel sigterm)
    laufender_schnitt "$o" "$band" || return 1
    kill -TERM "$PROG_PID"
    ffmpeg_weg || return 1
    warte_ende || return 1
    [ "$(ls -A "$ARBEIT/band 4")" = "band.mkv" ] || { echo "left:"; ls -A "$ARBEIT/band 4"; return 1; }
    unveraendert "$o"
}

# SIGTERM in the middle of a copy of five films, which runs as two ffmpeg
# side by side where the machine has two cores (the recording, just
# written, is in the page cache): both end with the program, and neither
# run's unfinished file is left (nor the first run's file past its end).
pfad_sigterm_zwei_laeufe() {
    local o band="$ARBEIT/band 6/band.mkv" i
    o=$(neuer_ordner sigterm_zwei_laeufe)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "Lange Nacht" "00:05" "16:00" " 5" \
        "Eins" "Kanal 1" "03:00" "" "Zwei" "Kanal 1" "03:00" "" "Drei" "Kanal 2" "03:00" "" \
        "Vier" "Kanal 2" "03:00" "" "Fünf" "Kanal 1" "03:00" ""
    # 16 h 40 min at 50 frames a second, a key frame every 10 s: three
    # million packets, a few seconds' copy.
    mkdir -p "$(dirname "$band")"
    ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=gray:s=16x16:r=50 -t 600 \
        -c:v mpeg4 -g 500 "$ARBEIT/kurz.mkv" || return 1
    ffmpeg -nostdin -loglevel error -y -stream_loop 99 -i "$ARBEIT/kurz.mkv" -c copy "$band" ||
        return 1
    starte "$o" || return 1
    oeffne_mit_aufnahme "$band" || return 1
    tasten Tab Tab Tab Tab Tab Tab Tab Return
    FFMPEG=""
    for i in $(seq 200); do
        FFMPEG=$(pgrep -P "$PROG_PID" -x ffmpeg | tr '\n' ' ')
        [ "$(echo $FFMPEG | wc -w)" -eq 2 ] &&
            [ "$(ls -A "$ARBEIT/band 6" | grep -c '^\.[0-9]*\.zerlegen\.mkv$')" -ge 2 ] && break
        sleep 0.02
    done
    [ "$(echo $FFMPEG | wc -w)" -eq 2 ] || { echo "not two ffmpeg: $FFMPEG"; ls -A "$ARBEIT/band 6"; return 1; }
    kill -TERM "$PROG_PID"
    ffmpeg_weg || return 1
    warte_ende || return 1
    ls -A "$ARBEIT/band 6" | grep '^\.' && { echo "unfinished files left"; return 1; }
    return 0
}

# SIGKILL in the middle of a cut: the kernel ends ffmpeg with the program;
# the unfinished file it leaves goes at the next cut into that folder.
pfad_sigkill() {
    local o band="$ARBEIT/band 5/band.mkv"
    o=$(beispiel sigkill)
    laufender_schnitt "$o" "$band" || return 1
    kill -KILL "$PROG_PID"
    ffmpeg_weg || return 1
    wait "$PROG_PID" 2>/dev/null
    PROG_PID=""
    ls -A "$ARBEIT/band 5" | grep -q '^\.01\.zerlegen\.mkv$' || { echo "nothing left to clean"; return 1; }
    starte "$o" || return 1
    oeffne_mit_aufnahme "$band" || return 1
    tasten Tab Tab Tab Tab Tab Tab Tab Return
    warte_fenster 'Aufnahme zerlegt' || return 1
    tasten Return
    warte_zu 'Aufnahme zerlegt' || return 1
    warte_fenster 'Aufnahme zerlegen' || return 1
    tasten Escape
    warte_zu 'Aufnahme zerlegen' || return 1
    tasten alt+e
    warte_ende || return 1
    [ "$(ls -A "$ARBEIT/band 5" | tr '\n' '|')" = "01 Erster Film.mkv|02 Zweiter Film.mkv|band.mkv|" ] ||
        { echo "left:"; ls -A "$ARBEIT/band 5"; return 1; }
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

PFADE=(ohne_kassette zerlegen abbrechen sigterm sigterm_zwei_laeufe sigkill ohne_ffmpeg)

[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
