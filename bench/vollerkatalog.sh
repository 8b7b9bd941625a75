#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a full catalogue into a folder: 100 stations and 100 cassettes of
# 25 films each, with umlauts, as the program itself would write it.
#   bench/vollerkatalog.sh ORDNER
set -euo pipefail
ordner=$1
mkdir -p "$ordner"
for s in $(seq 1 100); do printf 'Sender Nr. %d Köln\r\n' "$s"; done |
    iconv -f UTF-8 -t WINDOWS-1252 >"$ordner/Sender.dat"
for k in $(seq 1 100); do
    printf 'Kassette %d – Größte Spielfilme\r\n%02d:%02d\r\n04:00\r\n 25\r\n' "$k" $((k % 24)) $((k % 60))
    for f in $(seq 1 25); do
        printf 'Film %d/%d: Über den Dächern\r\nSender Nr. %d Köln\r\n%02d:%02d\r\nZweikanalton, ohne Werbung äöüß\r\n' \
            "$k" "$f" $(((k + f) % 100 + 1)) $((f % 3)) $(((k * f) % 60))
    done
done | iconv -f UTF-8 -t WINDOWS-1252 >"$ordner/Kassetten.dat"
