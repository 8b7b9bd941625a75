#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The spreadsheet list on a real X display, by keyboard through Qt's file
# dialog: "E&xtras" -> "Als &CSV exportieren …" writes Kalvoren.csv into the
# documents folder it proposes; exporting there again asks before replacing
# it, and "No" keeps it; importing it into the same catalogue asks
# "Importieren", "Katalog ersetzen" or "Abbrechen": Escape changes nothing,
# Tab to "Katalog ersetzen" and Space gives the same two files byte for byte;
# "CSV &importieren …" in a second, empty catalogue asks and brings every
# cassette and station in with Return ("Importieren"), saved at once.
#
#   x11_csv.sh PROGRAMM [PFAD ...]   runs the named paths, or all of them
set -uo pipefail

VERWENDUNG="PROGRAMM [PFAD ...]"
# shellcheck source=../support/x11hilfe.sh
source "$(dirname "$0")/../support/x11hilfe.sh"

# A home of its own, so that the documents folder is known and empty.
export HOME="$ARBEIT/home" XDG_CONFIG_HOME="$ARBEIT/home/.config"
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME"
DOKUMENTE="$HOME/Documents"

# The export of the example catalogue: BOM, ";", CR LF.
erwarteter_export() {
    printf '\357\273\277'
    printf '%s\r\n' "Kassette;Kassette Startzeit;Kassette Länge;Nr;Zeit;Film;Sender;Länge;Infos" \
        "Spielfilme;00:05;04:00;1;00:05;Erster Film;Kanal 1;01:30;" \
        "Spielfilme;00:05;04:00;2;01:35;Zweiter Film;Kanal 2;01:45;mit Werbung"
}

# How many windows with exactly this title are on the screen.
fenster_zahl() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# Opens "CSV importieren …", names the list and waits for the question that
# follows the file dialog under the same title; gives it the keyboard.
frage_zum_import() {
    tasten alt+x i
    warte_fenster 'CSV importieren' || return 1
    local dateidialog
    dateidialog=$(xdotool search --onlyvisible --name '^CSV importieren$' | head -n1)
    sleep 0.3
    tippe "$DOKUMENTE/Kalvoren.csv"
    tasten Return
    # The file dialog closes, then the question opens under the same title.
    warte_fenster 'CSV importieren' "$dateidialog" || return 1
    sleep 0.2
}

pfad_export_import() {
    local a b
    a=$(neuer_ordner a)
    b=$(neuer_ordner b)
    schreibe_zeilen "$a/Sender.dat" "${BEISPIEL_SENDER[@]}"
    schreibe_zeilen "$a/Kassetten.dat" "${BEISPIEL_KASSETTEN[@]}"
    cp "$a/Kassetten.dat" "$ARBEIT/kassetten.soll"
    cp "$a/Sender.dat" "$ARBEIT/sender.soll"
    erwarteter_export >"$ARBEIT/export.soll"

    starte "$a" || return 1
    # The proposal is taken as it is.
    tasten alt+x c
    warte_fenster 'Als CSV exportieren' || return 1
    sleep 0.3
    tasten Return
    warte_zu 'Als CSV exportieren' || return 1
    pruefe_datei "$DOKUMENTE/Kalvoren.csv" "$ARBEIT/export.soll" || return 1
    local inode
    inode=$(stat -c %i "$DOKUMENTE/Kalvoren.csv")

    # Again: Qt's question before replacing it; Esc says no, and Esc then
    # cancels the file dialog. The file is the same file as before.
    tasten alt+x c
    warte_fenster 'Als CSV exportieren' || return 1
    sleep 0.3
    tasten Return
    local i
    for i in $(seq 100); do
        [ "$(fenster_zahl 'Als CSV exportieren')" -ge 2 ] && break
        sleep 0.05
    done
    if [ "$(fenster_zahl 'Als CSV exportieren')" -lt 2 ]; then
        echo "no question before replacing Kalvoren.csv; on the screen:"; zeige_fenster
        return 1
    fi
    tasten Escape
    sleep 0.3
    tasten Escape
    warte_zu 'Als CSV exportieren' || return 1
    if [ "$(stat -c %i "$DOKUMENTE/Kalvoren.csv")" != "$inode" ]; then
        echo "Kalvoren.csv was replaced although the question was answered no"
        return 1
    fi

    # Into the same catalogue: Escape is "Abbrechen", and no file is
    # written again.
    inode=$(stat -c %i "$a/Kassetten.dat")
    frage_zum_import || return 1
    tasten Escape
    warte_zu 'CSV importieren' || return 1
    if [ "$(stat -c %i "$a/Kassetten.dat")" != "$inode" ]; then
        echo "Kassetten.dat was written although the import was cancelled"
        return 1
    fi
    # "Katalog ersetzen", the second button: the catalogue is what it was,
    # byte for byte, and no message.
    frage_zum_import || return 1
    tasten Tab space
    warte_zu 'CSV importieren' || return 1
    sleep 0.3
    if [ "$(fenster_zahl Fehler)" -ne 0 ]; then
        echo "a message after \"Katalog ersetzen\"; on the screen:"; zeige_fenster
        return 1
    fi
    # Saved anew (a new file renamed over the old), yet the same bytes.
    if [ "$(stat -c %i "$a/Kassetten.dat")" = "$inode" ]; then
        echo "Kassetten.dat was not saved: \"Katalog ersetzen\" was not chosen"
        return 1
    fi
    pruefe_datei "$a/Kassetten.dat" "$ARBEIT/kassetten.soll" || return 1
    pruefe_datei "$a/Sender.dat" "$ARBEIT/sender.soll" || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$a/Kassetten.dat" "$ARBEIT/kassetten.soll" || return 1

    # Into an empty catalogue: the question, "Importieren", saved at once.
    starte "$b" || return 1
    frage_zum_import || return 1
    tasten Return
    warte_zu 'CSV importieren' || return 1
    pruefe_datei "$b/Kassetten.dat" "$ARBEIT/kassetten.soll" || return 1
    pruefe_datei "$b/Sender.dat" "$ARBEIT/sender.soll" || return 1
    tasten alt+e
    warte_ende || return 1
    pruefe_datei "$b/Kassetten.dat" "$ARBEIT/kassetten.soll"
}

PFADE=(export_import)
[ $# -gt 0 ] && PFADE=("$@")
laufe_pfade "${PFADE[@]}"
