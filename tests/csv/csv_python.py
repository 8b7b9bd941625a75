#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
"""The spreadsheet list read by another program: Python's csv module.

The full sample catalogue is written by csv_werkzeug; this script reads its
Kassetten.dat itself (Windows-1252, CR LF), works out every row the export
must hold, reads the export with csv (delimiter ";", encoding "utf-8-sig")
and compares every field. Then it writes the same list the way csv writes by
default ("," and Windows-1252, columns in another order, no "Nr" or "Zeit")
and the program must read it back into the same Kassetten.dat, byte for byte.

    csv_python.py CSV_WERKZEUG
"""
import csv
import os
import subprocess
import sys
import tempfile

KOPF = ["Kassette", "Kassette Startzeit", "Kassette Länge", "Nr", "Zeit",
        "Film", "Sender", "Länge", "Infos"]


def lies_kassetten(pfad):
    """The cassettes of a Kassetten.dat: (name, start, length, films)."""
    with open(pfad, "rb") as f:
        zeilen = f.read().decode("cp1252").split("\r\n")
    assert zeilen[-1] == "", "Kassetten.dat endet nicht mit CR LF"
    zeilen.pop()
    kassetten = []
    i = 0
    while i < len(zeilen):
        name, start, laenge, anzahl = zeilen[i:i + 4]
        i += 4
        filme = []
        for _ in range(int(anzahl)):
            filme.append(tuple(zeilen[i:i + 4]))  # name, station, length, infos
            i += 4
        kassetten.append((name, start, laenge, filme))
    return kassetten


def minuten(zeit):
    h, m = zeit.split(":")
    return int(h) * 60 + int(m)


def hhmm(m):
    return "%02d:%02d" % (m // 60 % 100, m % 60)


def geschuetzt(text):
    """A text as the export writes it: an apostrophe before a formula."""
    rest = text.lstrip("'")
    if rest[:1] in ("=", "+", "-", "@", "\t", "\r") and rest:
        return "'" + text
    return text


def erwartete_zeilen(kassetten):
    zeilen = [KOPF]
    for name, start, laenge, filme in kassetten:
        kopf = [geschuetzt(name), start, laenge]
        if not filme:
            zeilen.append(kopf + [""] * 6)
        zeit = minuten(start)
        for nr, (film, sender, flaenge, infos) in enumerate(filme, 1):
            zeilen.append(kopf + [str(nr), hhmm(zeit), geschuetzt(film),
                                  geschuetzt(sender), flaenge, geschuetzt(infos)])
            zeit += minuten(flaenge)
    return zeilen


def main():
    werkzeug = sys.argv[1]
    fehler = 0
    with tempfile.TemporaryDirectory() as tmp:
        quelle = os.path.join(tmp, "quelle")
        os.mkdir(quelle)
        subprocess.run([werkzeug, "beispiel", quelle], check=True)
        export = os.path.join(tmp, "Kalvoren.csv")
        subprocess.run([werkzeug, "export", quelle, export], check=True)

        with open(export, "rb") as f:
            roh = f.read()
        assert roh.startswith(b"\xef\xbb\xbf"), "keine Byte-Order-Mark"
        assert roh.count(b"\n") == roh.count(b"\r\n") and roh.endswith(b"\r\n"), \
            "nicht jede Zeile endet mit CR LF"

        kassetten = lies_kassetten(os.path.join(quelle, "Kassetten.dat"))
        erwartet = erwartete_zeilen(kassetten)
        with open(export, encoding="utf-8-sig", newline="") as f:
            gelesen = list(csv.reader(f, delimiter=";"))
        if len(gelesen) != len(erwartet):
            print("%d Zeilen statt %d" % (len(gelesen), len(erwartet)))
            return 1
        felder = 0
        for nr, (g, e) in enumerate(zip(gelesen, erwartet), 1):
            if g != e:
                print("Zeile %d:\n  gelesen  %r\n  erwartet %r" % (nr, g, e))
                fehler += 1
            felder += len(g)
        formeln = sum(1 for z in gelesen[1:] for feld in z if feld.startswith("'"))
        print("%d Zeilen, %d Felder verglichen, %d geschützte Formeln" %
              (len(gelesen), felder, formeln))
        if formeln < 7:
            print("zu wenige Formeln im Beispiel")
            fehler += 1

        # Written by csv in its own default dialect, read by the program.
        reihenfolge = ["Infos", "Film", "Sender", "Länge", "Kassette",
                       "Kassette Länge", "Kassette Startzeit"]
        andere = os.path.join(tmp, "andere.csv")
        with open(andere, "w", encoding="cp1252", newline="") as f:
            w = csv.writer(f)
            w.writerow(reihenfolge)
            for zeile in gelesen[1:]:
                w.writerow([zeile[KOPF.index(s)] for s in reihenfolge])
        ziel = os.path.join(tmp, "ziel")
        os.mkdir(ziel)
        subprocess.run([werkzeug, "import", andere, ziel], check=True)
        with open(os.path.join(quelle, "Kassetten.dat"), "rb") as a, \
                open(os.path.join(ziel, "Kassetten.dat"), "rb") as b:
            if a.read() != b.read():
                print("Kassetten.dat nach dem Import aus csv weicht ab")
                fehler += 1
    print("OK" if fehler == 0 else "FEHLER")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
