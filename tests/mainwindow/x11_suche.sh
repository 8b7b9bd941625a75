#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# "Film suchen", "Platz für eine Aufnahme" and "Übersicht" in the real
# program on a real X display, by keyboard only. What the search made current shows in what the
# next command changes: the film properties edit the current film of the
# current cassette, a new film goes to the current cassette; both files are
# then compared byte for byte. (The captions of the main window after a
# search are read by the AT-SPI test.)
#
#   x11_suche.sh PROGRAMM [PFAD ...]   runs the named paths, or all of them
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"
# The size the search windows remember goes to this run's folder, never the
# real home.
export XDG_CONFIG_HOME="$ARBEIT/konfiguration"
KONFIGURATION="$XDG_CONFIG_HOME/kalvoren/kalvoren.conf"

# The example, a second cassette with two films (55 minutes free) and an
# empty one.
KATALOG=("${BEISPIEL_KASSETTEN[@]}"
    "Serien" "20:15" "03:00" " 2"
    "Tatort" "Kanal 1" "01:35" ""
    "Lindenstraße" "Kanal 2" "00:30" "Folge 1"
    "Leer" "00:00" "03:00" " 0")

# Gives the current film the infos TEXT through its properties.
setze_infos() {
    tasten alt+f e
    warte_fenster 'Eigenschaften' || return 1
    tasten Tab Tab ctrl+a # from "Abbrechen" past OK into the infos box
    tippe "$1"
    tasten Return
    warte_zu 'Eigenschaften'
}

# Strg+F, "lindenstrasse", Enter: the second film of "Serien" is current, so
# its properties open and their infos box changes it.
pfad_film_suchen() {
    local o
    o=$(neuer_ordner film_suchen)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${KATALOG[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    schreibe_zeilen "$ARBEIT/kassetten.soll" "${BEISPIEL_KASSETTEN[@]}" \
        "Serien" "20:15" "03:00" " 2" \
        "Tatort" "Kanal 1" "01:35" "" \
        "Lindenstraße" "Kanal 2" "00:30" "gefunden" \
        "Leer" "00:00" "03:00" " 0"
    starte "$o" || return 1
    tasten ctrl+f
    warte_fenster 'Film suchen' || return 1
    tippe 'lindenstrasse'
    tasten Return
    warte_zu 'Film suchen' || return 1
    setze_infos 'gefunden' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# Extras, "Platz für eine Aufnahme", 50 minutes, Enter: "Serien" fits best
# (55 minutes free; "Spielfilme" has 45, "Leer" 180), so the new film is
# appended there.
pfad_platz_suchen() {
    local o
    o=$(neuer_ordner platz_suchen)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${KATALOG[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    schreibe_zeilen "$ARBEIT/kassetten.soll" "${BEISPIEL_KASSETTEN[@]}" \
        "Serien" "20:15" "03:00" " 3" \
        "Tatort" "Kanal 1" "01:35" "" \
        "Lindenstraße" "Kanal 2" "00:30" "Folge 1" \
        "Aufnahme" "Kanal 1" "00:50" "" \
        "Leer" "00:00" "03:00" " 0"
    starte "$o" || return 1
    tasten alt+x p
    warte_fenster 'Platz für eine Aufnahme' || return 1
    tippe '50'
    tasten Return
    warte_zu 'Platz für eine Aufnahme' || return 1
    tasten alt+n f
    warte_fenster 'neuen Film' || return 1
    tasten ctrl+a
    tippe '50'
    tasten Tab
    tippe 'Aufnahme'
    tasten Return
    warte_zu 'neuen Film' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# "Übersicht": the check box sorts by free time ("Leer", "Serien",
# "Spielfilme"), the first cassette chosen at opening stays chosen, Up and
# Enter make "Serien" current, so a new film is appended there.
pfad_uebersicht() {
    local o
    o=$(neuer_ordner uebersicht)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${KATALOG[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    schreibe_zeilen "$ARBEIT/kassetten.soll" "${BEISPIEL_KASSETTEN[@]}" \
        "Serien" "20:15" "03:00" " 3" \
        "Tatort" "Kanal 1" "01:35" "" \
        "Lindenstraße" "Kanal 2" "00:30" "Folge 1" \
        "Übersicht" "Kanal 1" "00:50" "" \
        "Leer" "00:00" "03:00" " 0"
    starte "$o" || return 1
    tasten alt+x b
    warte_fenster 'Übersicht' || return 1
    tasten Tab space shift+Tab Up Return
    warte_zu 'Übersicht' || return 1
    tasten alt+n f
    warte_fenster 'neuen Film' || return 1
    tasten ctrl+a
    tippe '50'
    tasten Tab
    tippe 'Übersicht'
    tasten Return
    warte_zu 'neuen Film' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# The search keeps its text while the program runs: Esc, Strg+F and Enter
# find "Lindenstraße" again; the next time the kept text is selected, so
# "tatort" typed replaces it. Each film found gets new infos.
pfad_letzte_suche() {
    local o
    o=$(neuer_ordner letzte_suche)
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${KATALOG[@]}"
    cp "$o/Sender.dat" "$ARBEIT/sender.soll"
    schreibe_zeilen "$ARBEIT/kassetten.soll" "${BEISPIEL_KASSETTEN[@]}" \
        "Serien" "20:15" "03:00" " 2" \
        "Tatort" "Kanal 1" "01:35" "ersetzt" \
        "Lindenstraße" "Kanal 2" "00:30" "gefunden" \
        "Leer" "00:00" "03:00" " 0"
    starte "$o" || return 1
    tasten ctrl+f
    warte_fenster 'Film suchen' || return 1
    tippe 'lindenstrasse'
    tasten Escape
    warte_zu 'Film suchen' || return 1
    tasten ctrl+f
    warte_fenster 'Film suchen' || return 1
    tasten Return
    warte_zu 'Film suchen' || return 1
    setze_infos 'gefunden' || return 1
    tasten ctrl+f
    warte_fenster 'Film suchen' || return 1
    tippe 'tatort'
    tasten Return
    warte_zu 'Film suchen' || return 1
    setze_infos 'ersetzt' || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$o/Sender.dat" "$ARBEIT/sender.soll" &&
        pruefe_datei "$o/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

# The size of the search window, as WIDTHxHEIGHT.
fenster_groesse() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" | head -n1)
    xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: *//p'
}

# Whether the window titled exactly $1 has the size $2 (for warte_bis).
hat_groesse() {
    [ "$(fenster_groesse "$1")" = "$2" ]
}

# A size given to a window that lists things ("Film suchen", "Übersicht",
# "Sicherung wiederherstellen", opened by the keys given) is the one it
# opens with in the next run of the program; it lies in the user's
# configuration, not beside the data.
groesse_bleibt() {
    local titel=$1 schluessel=$2 o id groesse
    shift 2
    o=$(neuer_ordner "groesse_$schluessel")
    schreibe_zeilen "$o/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$o/Kassetten.dat" "${KATALOG[@]}"
    rm -f "$KONFIGURATION"
    starte "$o" || return 1
    tasten "$@"
    warte_fenster "$titel" || return 1
    id=$(xdotool search --onlyvisible --name "^$titel\$" | head -n1)
    xdotool windowsize --sync "$id" 1000 700
    warte_bis hat_groesse "$titel" 1000x700 || {
        echo "$titel did not take 1000x700: $(fenster_groesse "$titel")"
        return 1
    }
    tasten Escape
    warte_zu "$titel" || return 1
    tasten alt+e
    warte_ende || return 1
    if ! grep -qF "[$schluessel]" "$KONFIGURATION" 2>/dev/null; then
        echo "no size of $schluessel in $KONFIGURATION"
        return 1
    fi
    starte "$o" || return 1
    tasten "$@"
    warte_fenster "$titel" || return 1
    groesse=$(fenster_groesse "$titel")
    tasten Escape
    warte_zu "$titel" || return 1
    tasten alt+e
    warte_ende || return 1
    if [ "$groesse" != 1000x700 ]; then
        echo "$titel opened again at $groesse, expected 1000x700"
        return 1
    fi
}

pfad_groesse_bleibt() { groesse_bleibt 'Film suchen' FilmSuchenForm ctrl+f; }
pfad_groesse_uebersicht() { groesse_bleibt 'Übersicht' UebersichtForm alt+x b; }
pfad_groesse_sicherungen() { groesse_bleibt 'Sicherung wiederherstellen' SicherungForm alt+x h; }

PFADE=(film_suchen platz_suchen uebersicht letzte_suche groesse_bleibt groesse_uebersicht
    groesse_sicherungen)

# -------------------------------------------------------------------------

[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
