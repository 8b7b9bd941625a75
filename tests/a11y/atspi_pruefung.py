# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program through AT-SPI, as a screen reader does.

    atspi_pruefung.py PID

PID is a Kalvoren that has just been started from a folder holding the
stations "Kanal 1" and "Kanal 2" and the cassette "Spielfilme" (start 00:05,
length 04:00) with the films "Erster Film" (Kanal 1, 01:30) and "Zweiter
Film" (Kanal 2, 01:45, "mit Werbung"), and the empty cassette "Leer" (start
00:00, length 03:00). The keyboard drives it (xdotool) into the main window,
every dialog and two message boxes; in each window every
label must be announced as the text it shows, every control that takes the
focus by its caption, the film table with its headers and cells. Then the
undo and redo items of "Extras" must read what they would do, around the
deletion of the cassette and its undo. Ends the program with "&Ende". Exit code 0 when all holds, 1 otherwise.
"""

import os
import re
import subprocess
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PID = int(sys.argv[1])
FRIST = 10.0  # seconds for anything to appear, change or close

Rolle = Atspi.Role
Zustand = Atspi.StateType

fehler = []


class Abbruch(Exception):
    """A step the rest depends on did not happen."""


def melde(text):
    fehler.append(text)
    print("FAIL " + text, flush=True)


def warte(bedingung, was, frist=FRIST):
    """Polls bedingung until it returns something true; returns that."""
    ende = time.monotonic() + frist
    while True:
        try:
            wert = bedingung()
        except GLib.Error:
            wert = None  # an object that went away meanwhile
        if wert:
            return wert
        if time.monotonic() > ende:
            raise Abbruch(f"{was}: not within {frist:.0f} s")
        time.sleep(0.05)


# --- reading the tree ------------------------------------------------------


def frisch(obj):
    """obj with what libatspi keeps of it forgotten: names change."""
    obj.clear_cache()
    return obj


def name(obj):
    return frisch(obj).get_name()


def hat(obj, zustand):
    return frisch(obj).get_state_set().contains(zustand)


def kinder(obj):
    frisch(obj)
    for i in range(obj.get_child_count()):
        kind = obj.get_child_at_index(i)
        if kind is not None:
            yield kind


def nachkommen(obj):
    for kind in kinder(obj):
        yield kind
        if kind.get_role() != Rolle.MENU_BAR:
            yield from nachkommen(kind)


def programm():
    desktop = Atspi.get_desktop(0)
    for app in kinder(desktop):
        if app.get_process_id() == PID:
            return app
    return None


def fenster(titel):
    """The showing window of the program with that title, or None."""
    app = programm()
    if app is None:
        return None
    for w in kinder(app):
        if w.get_name() == titel and hat(w, Zustand.SHOWING):
            return w
    return None


def warte_fenster(titel):
    w = warte(lambda: fenster(titel), f'window "{titel}" in the accessibility tree')
    x_fokus(titel)
    return w


def warte_zu(titel):
    warte(lambda: fenster(titel) is None, f'window "{titel}" to close')


def zeigt(obj):
    return hat(obj, Zustand.SHOWING)


def sammle(w, bedingung):
    """The descendants of w for which bedingung holds. A list whose rows are
    made anew (the cut's plan once the key frames are read) can lose an
    object while it is walked: then the window is walked again."""
    for versuch in range(20):
        try:
            return [o for o in nachkommen(w) if bedingung(o)]
        except GLib.Error:
            if versuch == 19:
                raise
            time.sleep(0.05)
    return []


def von_rolle(w, *rollen):
    return sammle(w, lambda o: o.get_role() in rollen and zeigt(o))


def labels(w):
    return [name(o) for o in von_rolle(w, Rolle.LABEL)]


def eines(w, rolle, text):
    treffer = [o for o in von_rolle(w, rolle) if name(o) == text]
    if len(treffer) != 1:
        raise Abbruch(f'{len(treffer)} showing {rolle.value_nick} named "{text}" in "{name(w)}"')
    return treffer[0]


def position(obj):
    """x, y on the screen, width, height."""
    p = obj.get_position(Atspi.CoordType.SCREEN)
    g = obj.get_size()
    return p.x, p.y, g.x, g.y


def rechts_daneben(w, box):
    """The label on the row of box, right of it: its echo."""
    bx, by, bw, _ = position(box)
    daneben = [
        o
        for o in von_rolle(w, Rolle.LABEL)
        if abs(position(o)[1] - by) <= 4 and position(o)[0] >= bx + bw - 2
    ]
    if len(daneben) != 1:
        raise Abbruch(f'{len(daneben)} labels right of the box "{name(box)}"')
    return daneben[0]


def beschriftet_von(obj):
    """The names of what labels obj (the labelled-by relation)."""
    namen = []
    for rel in frisch(obj).get_relation_set():
        if rel.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            namen += [name(rel.get_target(i)) for i in range(rel.get_n_targets())]
    return namen


def fokus(w):
    """The controls of w that have the keyboard focus (a list and its
    current item both report it)."""
    return sammle(w, lambda o: hat(o, Zustand.FOCUSED))


# --- checks ------------------------------------------------------------------


def erwarte_name(obj, soll, was):
    """Waits until obj is announced as soll; a failure names what it was."""
    try:
        warte(lambda: name(obj) == soll, was)
    except Abbruch:
        melde(f'{was}: announced as "{name(obj)}", expected "{soll}"')


def erwarte_fokus(w, rolle, text):
    try:
        warte(
            lambda: any(o.get_role() == rolle and name(o) == text for o in fokus(w)),
            f'focus on {rolle.value_nick} "{text}"',
        )
    except Abbruch as e:
        jetzt = [f'{o.get_role_name()} "{name(o)}"' for o in fokus(w)]
        melde(f'"{name(w)}": {e}; focus is on {jetzt}')


def erwarte_gleich(ist, soll, was):
    if ist != soll:
        melde(f"{was}: {ist!r}, expected {soll!r}")


def pruefe_bedienelemente(w, soll):
    """The controls of w that take the focus are soll, as (role, name) in
    any order; a text box must also be labelled by a caption of its name, so
    that its name is what the window shows beside it."""
    rollen = (Rolle.TEXT, Rolle.PUSH_BUTTON, Rolle.CHECK_BOX, Rolle.COMBO_BOX, Rolle.LIST,
              Rolle.TREE, Rolle.TABLE, Rolle.TREE_TABLE)
    ist = [
        (o.get_role(), name(o))
        for o in von_rolle(w, *rollen)
        if hat(o, Zustand.FOCUSABLE) and not (o.get_role() == Rolle.LIST and
                                             frisch(o.get_parent()).get_role() == Rolle.COMBO_BOX)
    ]
    erwarte_gleich(
        sorted((r.value_nick, n) for r, n in ist),
        sorted((r.value_nick, n) for r, n in soll),
        f'controls that take the focus in "{name(w)}"',
    )
    for rolle, text in ist:
        if not text:
            melde(f'"{name(w)}": a {rolle.value_nick} without a name')
        if rolle == Rolle.TEXT:
            erwarte_gleich(beschriftet_von(eines(w, rolle, text)), [text],
                           f'captions of the box "{text}"')


def pruefe_meldung(text, zurueck):
    """A message box titled "Fehler" announces its text and its OK button;
    Return closes it and the keyboard goes back to the window zurueck."""
    m = warte_fenster("Fehler")
    erwarte_gleich(m.get_role(), Rolle.ALERT, "role of the message box")
    erwarte_gleich(labels(m), [text], "text of the message box")
    eines(m, Rolle.PUSH_BUTTON, "OK")
    erwarte_fokus(m, Rolle.PUSH_BUTTON, "OK")
    tasten("Return")
    warte_zu("Fehler")
    x_fokus(zurueck)


# --- the keyboard ----------------------------------------------------------


def x_fenster(titel):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{titel}$"],
                       capture_output=True, text=True)
    return r.stdout.split()[0] if r.stdout.split() else None


def x_fokus(titel):
    """Gives the keyboard to the window, as a window manager would."""
    kennung = warte(lambda: x_fenster(titel), f'X window "{titel}"')
    subprocess.run(["xdotool", "windowfocus", "--sync", kennung], check=True)


def tasten(*namen):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *namen], check=True)


def tippe(text):
    subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "30", text], check=True)


def ersetze(text):
    """Replaces the text of the focused box by typing."""
    tasten("ctrl+a")
    tippe(text)


def hoere_echos(echo, feld, faelle):
    """Types each text of faelle, (text, echo), into the focused box and
    waits until its echo label is announced as what it must show."""
    for text, soll in faelle:
        ersetze(text)
        erwarte_name(echo, soll, f'echo of "{text}" typed as {feld}')


# --- the windows -------------------------------------------------------------

KEINE = "Aktuelle Kassette: keine Kassette ausgewählt"
GEWAEHLT = 'Aktuelle Kassette: "Spielfilme"'
SPALTEN = ["Zeit", "Sender", "Film", "Infos", "Länge"]
ZEILEN = [["00:05", "Kanal 1", "Erster Film", "", "01:30"],
          ["01:35", "Kanal 2", "Zweiter Film", "mit Werbung", "01:45"]]


def tabelle(t):
    """The column headers of the table (its header children) and the names
    of its cells by row, through the table interface."""
    kopf = [name(o) for o in kinder(t) if o.get_role() == Rolle.TABLE_COLUMN_HEADER]
    zeilen = Atspi.Table.get_n_rows(frisch(t))
    spalten = Atspi.Table.get_n_columns(t)
    zellen = [[zelle(t, z, s) for s in range(spalten)] for z in range(zeilen)]
    return kopf, zellen


def zelle(t, z, s):
    """The name of a cell; None for one that went away since the rows were
    counted (the table is being filled anew)."""
    o = Atspi.Table.get_accessible_at(t, z, s)
    return None if o is None else name(o)


def tabellenkopf(t):
    """The column headers as the table interface gives them for its cells
    (only while the table has a row)."""
    return [name(Atspi.Table.get_column_header(t, s))
            for s in range(Atspi.Table.get_n_columns(frisch(t)))]


def hauptfenster():
    w = warte_fenster("Kalvoren")
    pruefe_bedienelemente(w, [(Rolle.LIST, "Kassetten"), (Rolle.TREE, "Filme")])
    leiste = [o for o in kinder(w) if o.get_role() == Rolle.MENU_BAR]
    erwarte_gleich([name(o) for o in kinder(leiste[0])] if leiste else None,
                   ["Neu", "Löschen", "aktuelle Kassette", "aktueller Film", "Extras", "Ende"],
                   "menu bar")
    liste = eines(w, Rolle.LIST, "Kassetten")
    erwarte_gleich([name(o) for o in kinder(liste)], ["Spielfilme", "Leer"],
                   "items of the cassette list")
    tab = eines(w, Rolle.TREE, "Filme")
    erwarte_gleich(tabelle(tab), (SPALTEN, []), "film table without a cassette")
    # The start-up timer names the current cassette 100 ms after the window
    # shows; until then the first label is empty.
    try:
        warte(lambda: labels(w) == [KEINE, "Länge: 00:00"], "the start-up to fill the labels", 5)
    except Abbruch:
        pass  # reported just below, with what was there
    erwarte_gleich(labels(w), [KEINE, "Länge: 00:00"], "labels of the main window")
    erwarte_fokus(w, Rolle.LIST, "Kassetten")

    # No cassette is current: the command refuses in a message box.
    tasten("alt+l", "f")
    pruefe_meldung("Sie müssen eine Kassette und einen Film auswählen.", "Kalvoren")
    tasten("alt+x", "m")
    pruefe_meldung("Sie müssen eine Kassette auswählen.", "Kalvoren")

    waehle_kassette()
    erwarte_name(von_rolle(w, Rolle.LABEL)[1], "Länge: 04:00", "Label2 with a cassette")
    warte(lambda: Atspi.Table.get_n_rows(frisch(tab)) > 0, "rows in the film table")
    erwarte_gleich(tabelle(tab), (SPALTEN, ZEILEN), 'film table of "Spielfilme"')
    erwarte_gleich(tabellenkopf(tab), SPALTEN, "column headers of the cells")
    return w


def waehle_kassette():
    """Makes "Spielfilme" current from the keyboard (the list has the focus)."""
    x_fokus("Kalvoren")
    w = fenster("Kalvoren")
    tasten("Home")
    erwarte_name(von_rolle(w, Rolle.LABEL)[0], GEWAEHLT, "Label1 after choosing the cassette")


KASSETTEN_BEDIENELEMENTE = [(Rolle.TEXT, "Name:"), (Rolle.TEXT, "Startzeit:"),
                            (Rolle.TEXT, "Länge:"), (Rolle.PUSH_BUTTON, "OK"),
                            (Rolle.PUSH_BUTTON, "Abbrechen")]


def kassettendialog(titel, start, laenge, extra):
    """Both cassette dialogs: the echo labels beside the two time boxes are
    announced as what they show, also after each keystroke."""
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, KASSETTEN_BEDIENELEMENTE + extra)
    startbox = eines(d, Rolle.TEXT, "Startzeit:")
    laengebox = eines(d, Rolle.TEXT, "Länge:")
    startecho = rechts_daneben(d, startbox)
    laengeecho = rechts_daneben(d, laengebox)
    erwarte_gleich(labels(d), ["Name:", "Startzeit:", start, "Länge:", laenge],
                   f'labels of "{titel}"')
    for echo in (startecho, laengeecho):
        if not frisch(echo).get_description():
            melde(f'"{titel}": the echo "{name(echo)}" does not say what it echoes')
    erwarte_fokus(d, Rolle.TEXT, "Länge:")
    return d, startecho, laengeecho


def neue_kassette():
    x_fokus("Kalvoren")
    tasten("alt+n", "k")
    d, startecho, laengeecho = kassettendialog("neue Kassette", "00:00", "10:00", [])
    hoere_echos(laengeecho, "length", [("1.55", "01:33")])
    tasten("Tab", "Tab")  # past "Abbrechen" and the disabled OK
    erwarte_fokus(d, Rolle.TEXT, "Startzeit:")
    hoere_echos(startecho, "start time", [("90", "01:30"), ("1441", "Fehler")])
    erwarte_name(laengeecho, "01:33", "echo of the length while the start time is wrong")
    tasten("Escape")
    warte_zu("neue Kassette")


def kassetten_eigenschaften():
    waehle_kassette()
    tasten("alt+k", "e")
    d, startecho, laengeecho = kassettendialog(
        "Eigenschaften", "00:05", "04:00",
        [(Rolle.CHECK_BOX, "ReadOnly (keine Veränderungen möglich)")])
    hoere_echos(laengeecho, "length", [("1441", "Fehler"), ("1.55", "01:33")])
    tasten("Escape")
    warte_zu("Eigenschaften")


def filmdialog(titel, startzeit, laenge, sender):
    """Both film dialogs: the cassette, the start time and the echo of the
    length are announced as what they show."""
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, [(Rolle.TEXT, "Länge:"), (Rolle.TEXT, "Name:"),
                              (Rolle.COMBO_BOX, sender), (Rolle.TEXT, "Infos:"),
                              (Rolle.PUSH_BUTTON, "OK"), (Rolle.PUSH_BUTTON, "Abbrechen")])
    # Qt names a combo box by its current item and gives it its caption
    # through the labelled-by relation, which a screen reader announces.
    erwarte_gleich(beschriftet_von(eines(d, Rolle.COMBO_BOX, sender)), ["Sender:"],
                   "caption of the station box")
    erwarte_gleich(labels(d), ["Kassette:", "Spielfilme", "Startzeit:", startzeit, "Länge:",
                               laenge, "Name:", "Sender:", "Infos:"], f'labels of "{titel}"')
    echo = rechts_daneben(d, eines(d, Rolle.TEXT, "Länge:"))
    for label in [echo] + [o for o in von_rolle(d, Rolle.LABEL)
                           if name(o) in ("Spielfilme", startzeit)]:
        if not frisch(label).get_description():
            melde(f'"{titel}": the label "{name(label)}" does not say what it shows')
    return d, echo


def neuer_film():
    waehle_kassette()
    tasten("alt+n", "f")
    d, echo = filmdialog("neuen Film", "03:20", "01:30", "Kanal 1")
    erwarte_fokus(d, Rolle.TEXT, "Länge:")
    hoere_echos(echo, "length", [("95", "01:35"), ("x", "Fehler")])
    tasten("Escape")
    warte_zu("neuen Film")


def film_eigenschaften():
    waehle_kassette()
    w = fenster("Kalvoren")
    tasten("Tab", "Down")  # into the film table, first row
    erwarte_fokus(w, Rolle.TREE, "Filme")
    tasten("alt+f", "e")
    d, _ = filmdialog("Eigenschaften", "00:05", "01:30", "Kanal 1")
    erwarte_fokus(d, Rolle.PUSH_BUTTON, "Abbrechen")
    tasten("Escape")
    warte_zu("Eigenschaften")


def neuer_sender():
    x_fokus("Kalvoren")
    tasten("alt+n", "s")
    d = warte_fenster("neuen Sender")
    pruefe_bedienelemente(d, [(Rolle.TEXT, "Name:"), (Rolle.PUSH_BUTTON, "OK"),
                              (Rolle.PUSH_BUTTON, "Abbrechen")])
    erwarte_gleich(labels(d), ["Name:"], 'labels of "neuen Sender"')
    erwarte_fokus(d, Rolle.TEXT, "Name:")
    tippe("Kanal 1")
    tasten("Return")
    pruefe_meldung("Es gibt bereits einen Sender mit diesem Namen.", "neuen Sender")
    tasten("Escape")
    warte_zu("neuen Sender")


def sender_loeschen():
    x_fokus("Kalvoren")
    tasten("alt+l", "s")
    d = warte_fenster("Sender löschen")
    ueberschrift = "Wählen sie bitte den Sender aus, der gelöscht werden soll:"
    erwarte_gleich(labels(d), [ueberschrift], 'labels of "Sender löschen"')
    pruefe_bedienelemente(d, [(Rolle.LIST, ueberschrift), (Rolle.PUSH_BUTTON, "Löschen"),
                              (Rolle.PUSH_BUTTON, "Abbrechen")])
    listen = von_rolle(d, Rolle.LIST)
    if len(listen) == 1:
        erwarte_gleich([name(o) for o in kinder(listen[0])], ["Kanal 1", "Kanal 2"],
                       "items of the station list")
        erwarte_fokus(d, Rolle.LIST, name(listen[0]))
    tasten("Return")  # "Kanal 1" is used by a film
    pruefe_meldung("Der Sender wird zur Zeit in einem gespeicherten Film benutzt, "
                   "und kann daher nicht geklöscht werden.", "Sender löschen")
    tasten("Escape")
    warte_zu("Sender löschen")


def verlaufseintraege():
    """The undo and redo items of the open "Extras" menu: (name, enabled)."""
    w = fenster("Kalvoren")
    leiste = [o for o in kinder(w) if o.get_role() == Rolle.MENU_BAR]
    extras = [o for o in kinder(leiste[0]) if name(o) == "Extras"] if leiste else []
    menues = [o for o in kinder(extras[0]) if o.get_role() == Rolle.POPUP_MENU] if extras else []
    if not menues or not zeigt(menues[0]):
        return None
    return [(name(o), hat(o, Zustand.ENABLED)) for o in kinder(menues[0])
            if o.get_role() == Rolle.MENU_ITEM
            and name(o).startswith(("Rückgängig", "Wiederherstellen"))]


def lies_verlauf(soll, was):
    """Opens "Extras" by keyboard, reads the two items and closes it again."""
    x_fokus("Kalvoren")
    tasten("alt+x")
    try:
        warte(lambda: verlaufseintraege() == soll, was)
    except Abbruch:
        melde(f"{was}: {verlaufseintraege()!r}, expected {soll!r}")
    tasten("Escape", "Escape")  # the menu, then the menu bar
    warte(lambda: verlaufseintraege() is None, '"Extras" to close')


def verlauf():
    """The undo items read what they would undo and redo, in the words of
    the command; after an undo the cassette is back, current, with its films."""
    geloescht = "Kassette „Spielfilme“ löschen"
    # Every dialog so far was left without a change: nothing to undo.
    lies_verlauf([("Rückgängig", False), ("Wiederherstellen", False)], "undo items at first")
    waehle_kassette()
    tasten("alt+l", "k")
    w = fenster("Kalvoren")
    liste = eines(w, Rolle.LIST, "Kassetten")
    namen = lambda: [name(o) for o in kinder(liste)]
    warte(lambda: namen() == ["Leer"], "the cassette to go")
    lies_verlauf([("Rückgängig: " + geloescht, True), ("Wiederherstellen", False)],
                 "undo items after deleting")
    x_fokus("Kalvoren")
    tasten("ctrl+z")
    warte(lambda: namen() == ["Spielfilme", "Leer"], "the cassette to come back")
    erwarte_name(von_rolle(w, Rolle.LABEL)[0], GEWAEHLT, "Label1 after the undo")
    tab = eines(w, Rolle.TREE, "Filme")
    warte(lambda: Atspi.Table.get_n_rows(frisch(tab)) == len(ZEILEN), "the films to come back")
    erwarte_gleich(tabelle(tab), (SPALTEN, ZEILEN), "film table after the undo")
    lies_verlauf([("Rückgängig", False), ("Wiederherstellen: " + geloescht, True)],
                 "undo items after the undo")
    x_fokus("Kalvoren")
    tasten("alt+x", "w")  # redo through the menu
    warte(lambda: namen() == ["Leer"], "the cassette to go again")
    lies_verlauf([("Rückgängig: " + geloescht, True), ("Wiederherstellen", False)],
                 "undo items after the redo")
def text_von(obj):
    frisch(obj)
    return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))


def ausgabe():
    """The three output commands of "Extras" by keyboard: each file dialog
    is announced with its title and proposes the cassette's (or the
    catalogue's) file name; a path typed over it is written."""
    ordner = os.path.join(os.environ["KALVOREN_ATSPI_LAUF"], "ausgabe")
    os.makedirs(ordner, exist_ok=True)
    for taste, titel, name in [("d", "Kassette als PDF", "Spielfilme.pdf"),
                               ("k", "Katalog als PDF", "Katalog.pdf"),
                               ("m", "Kapitelmarken exportieren", "Spielfilme.ffmetadata")]:
        waehle_kassette()
        tasten("alt+x", taste)
        d = warte_fenster(titel)
        texte = [text_von(o) for o in von_rolle(d, Rolle.TEXT)]
        if name not in texte:
            melde(f'"{titel}": no text box proposes "{name}", only {texte}')
        ziel = os.path.join(ordner, name)
        ersetze(ziel)
        tasten("Return")
        warte_zu(titel)
        try:
            warte(lambda: os.path.exists(ziel), f'"{ziel}" written')
        except Abbruch as e:
            melde(str(e))
            continue
        with open(ziel, "rb") as f:
            inhalt = f.read()
        anfang = b";FFMETADATA1\n" if name.endswith(".ffmetadata") else b"%PDF-"
        if not inhalt.startswith(anfang):
            melde(f'"{ziel}" begins with {inhalt[:16]!r}')


def csv_import():
    """The import of the catalogue's own list asks with three buttons, read
    with the question's text; the focus is on "Importieren", and Escape is
    "Abbrechen": no message follows."""
    ziel = os.path.join(os.environ["KALVOREN_ATSPI_LAUF"], "ausgabe", "Kalvoren.csv")
    os.makedirs(os.path.dirname(ziel), exist_ok=True)
    x_fokus("Kalvoren")
    tasten("alt+x", "c")
    warte_fenster("Als CSV exportieren")
    ersetze(ziel)
    tasten("Return")
    warte_zu("Als CSV exportieren")
    warte(lambda: os.path.exists(ziel), f'"{ziel}" written')
    x_fokus("Kalvoren")
    tasten("alt+x", "i")
    warte_fenster("CSV importieren")
    ersetze(ziel)
    tasten("Return")
    frage = warte(lambda: next((w for w in kinder(programm())
                                if w.get_role() == Rolle.ALERT and zeigt(w)), None),
                  "the question of the import")
    erwarte_gleich(name(frage), "CSV importieren", "title of the question")
    text = labels(frage)
    if len(text) != 1 or not re.fullmatch(
            r"\d+ Kassetten? (mit \d+ Filmen?|ohne Filme) importieren\?\n\n"
            r"„Importieren“ geht nicht: Die Kassette „[^\n]+“ gibt es schon im Katalog\.\n"
            r"„Katalog ersetzen“ setzt sie an die Stelle der Kassetten, die der Katalog jetzt "
            r"hat; die Sender bleiben\.", text[0]):
        melde(f"question of the import reads {text!r}")
    knoepfe = [name(o) for o in von_rolle(frage, Rolle.PUSH_BUTTON)]
    erwarte_gleich(sorted(knoepfe), sorted(["Importieren", "Katalog ersetzen", "Abbrechen"]),
                   "buttons of the question")
    erwarte_fokus(frage, Rolle.PUSH_BUTTON, "Importieren")
    time.sleep(0.3)
    x_fokus("CSV importieren")
    tasten("Escape")
    warte(lambda: not any(w.get_role() == Rolle.ALERT and zeigt(w) for w in kinder(programm())),
          "the question to close")
    time.sleep(0.3)
    if fenster("Fehler") is not None:
        melde('a message "Fehler" after "Abbrechen"')
        x_fokus("Fehler")
        tasten("Return")
        warte_zu("Fehler")


def etiketten():
    """Extras, "Etiketten als PDF …": every control named by its caption,
    the cassettes with their check boxes (the current one checked), the
    preview named with its page, the first label's range said; "Keine"
    disables "Speichern …"."""
    waehle_kassette()
    tasten("alt+x", "e")
    titel = "Etiketten"
    d = warte_fenster(titel)
    bogen = "Rückenetiketten – Zweckform 4746, Geha Z25-1 (147,3 × 20 mm)"
    pruefe_bedienelemente(d, [(Rolle.COMBO_BOX, bogen), (Rolle.LIST, "Kassetten"),
                              (Rolle.PUSH_BUTTON, "Alle"), (Rolle.PUSH_BUTTON, "Keine"),
                              (Rolle.PUSH_BUTTON, "Vorige Seite"),
                              (Rolle.PUSH_BUTTON, "Nächste Seite"),
                              (Rolle.PUSH_BUTTON, "Speichern …"),
                              (Rolle.PUSH_BUTTON, "Abbrechen")])
    erwarte_gleich(beschriftet_von(eines(d, Rolle.COMBO_BOX, bogen)), ["Bogen:"],
                   "caption of the sheet box")
    erwarte_gleich(labels(d), ["Bogen:", "Kassetten:", "Beginnen bei Etikett:", "(1 bis 13)",
                               "Versatz nach rechts (mm):", "Versatz nach unten (mm):",
                               "Seite 1 von 1"],
                   f'labels of "{titel}"')
    zahlen = von_rolle(d, Rolle.SPIN_BUTTON)
    erwarte_gleich([beschriftet_von(o) for o in zahlen],
                   [["Beginnen bei Etikett:"], ["Versatz nach rechts (mm):"],
                    ["Versatz nach unten (mm):"]], "captions of the number boxes")
    erwarte_gleich([text_von(o) for o in zahlen], ["1", "0,0", "0,0"],
                   "texts of the number boxes")
    erwarte_gleich(frisch(zahlen[0]).get_description(), "1 bis 13",
                   'the range of "Beginnen bei Etikett:"')
    bilder = [o for o in von_rolle(d, Rolle.IMAGE, Rolle.LABEL, Rolle.FILLER, Rolle.PANEL)
              if name(o) == "Vorschau"]
    erwarte_gleich([frisch(o).get_description() for o in bilder], ["Seite 1 von 1"],
                   "preview with its name and page")
    liste = eines(d, Rolle.LIST, "Kassetten")
    erwarte_gleich([(name(o), hat(o, Zustand.CHECKED)) for o in kinder(liste)],
                   [("Spielfilme", True), ("Leer", False)], "cassettes and their check boxes")
    erwarte_fokus(d, Rolle.COMBO_BOX, bogen)
    speichern = eines(d, Rolle.PUSH_BUTTON, "Speichern …")
    tasten("Tab", "Tab", "Tab", "space")  # the list, "Alle", "Keine"
    try:
        warte(lambda: not hat(speichern, Zustand.ENABLED), '"Speichern …" disabled')
    except Abbruch as e:
        melde(str(e))
    tasten("Escape")
    warte_zu(titel)


def extras_eintraege():
    """The names of the items of the open "Extras" menu; None while it is shut."""
    w = fenster("Kalvoren")
    leiste = [o for o in kinder(w) if o.get_role() == Rolle.MENU_BAR]
    extras = [o for o in kinder(leiste[0]) if name(o) == "Extras"] if leiste else []
    menues = [o for o in kinder(extras[0]) if o.get_role() == Rolle.POPUP_MENU] if extras else []
    if not menues or not zeigt(menues[0]):
        return None
    return [name(o) for o in kinder(menues[0]) if o.get_role() == Rolle.MENU_ITEM]


def html_ausgabe():
    """"Als HTML exportieren …" is read in the open "Extras" menu and chosen
    by its access key; its file dialog is announced with its title and
    proposes Kalvoren.html, and a path typed over it is written."""
    titel = "Als HTML exportieren"
    x_fokus("Kalvoren")
    tasten("alt+x")
    try:
        warte(lambda: titel + " …" in (extras_eintraege() or []), f'"{titel} …" in "Extras"')
    except Abbruch as e:
        melde(f"{e}: {extras_eintraege()!r}")
    tasten("t")
    d = warte_fenster(titel)
    texte = [text_von(o) for o in von_rolle(d, Rolle.TEXT)]
    if "Kalvoren.html" not in texte:
        melde(f'"{titel}": no text box proposes "Kalvoren.html", only {texte}')
    ziel = os.path.join(os.environ["KALVOREN_ATSPI_LAUF"], "ausgabe", "Katalog.html")
    os.makedirs(os.path.dirname(ziel), exist_ok=True)
    ersetze(ziel)
    tasten("Return")
    warte_zu(titel)
    warte(lambda: os.path.exists(ziel), f'"{ziel}" written')
    with open(ziel, "rb") as f:
        inhalt = f.read()
    if not inhalt.startswith(b'<!DOCTYPE html>\n<html lang="de">'):
        melde(f'"{ziel}" begins with {inhalt[:32]!r}')

def anzahl_label(d, text):
    """The caption that counts the hits, announced as it shows text, and
    described by what it counts."""
    label = eines(d, Rolle.LABEL, text)
    if not frisch(label).get_description():
        melde(f'"{name(d)}": the count "{text}" does not say what it counts')
    return label


def warte_zeilen(tab, zeilen, was):
    """Waits until the table holds exactly these rows (cell names)."""
    try:
        warte(lambda: tabelle(tab)[1] == zeilen, was)
    except Abbruch:
        melde(f"{was}: {tabelle(tab)[1]!r}, expected {zeilen!r}")


def hauptfenster_zeigt(label1, label2, zeilen, gewaehlt):
    """The captions of the main window, its film table and the selected row
    (None: no row)."""
    w = warte_fenster("Kalvoren")
    erwarte_name(von_rolle(w, Rolle.LABEL)[0], label1, "Label1 after the choice")
    erwarte_name(von_rolle(w, Rolle.LABEL)[1], label2, "Label2 after the choice")
    tab = eines(w, Rolle.TREE, "Filme")
    warte_zeilen(tab, zeilen, "film table after the choice")
    ausgewaehlt = [z for z in range(len(zeilen)) if Atspi.Table.is_row_selected(frisch(tab), z)]
    erwarte_gleich(ausgewaehlt, [] if gewaehlt is None else [gewaehlt],
                   "selected rows of the film table")


def platz_suchen():
    """Extras, "Platz für eine Aufnahme" by its access keys: the length box
    with its echo, the best fit first, the count; Enter makes the cassette
    current."""
    x_fokus("Kalvoren")
    tasten("alt+x", "p")
    titel = "Platz für eine Aufnahme"
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, [(Rolle.TEXT, "Länge:"), (Rolle.TABLE, "Kassetten mit genug Platz"),
                              (Rolle.PUSH_BUTTON, "Anzeigen"), (Rolle.PUSH_BUTTON, "Abbrechen")])
    erwarte_fokus(d, Rolle.TEXT, "Länge:")
    echo = rechts_daneben(d, eines(d, Rolle.TEXT, "Länge:"))
    if not frisch(echo).get_description():
        melde(f'"{titel}": the echo "{name(echo)}" does not say what it echoes')
    erwarte_gleich(labels(d), ["Länge:", "01:30", "1 Kassette mit genug Platz"],
                   f'labels of "{titel}"')
    anzahl = anzahl_label(d, "1 Kassette mit genug Platz")
    tab = eines(d, Rolle.TABLE, "Kassetten mit genug Platz")
    leer = ["Leer", "03:00", "00:00", "00:00", "0"]
    erwarte_gleich(tabelle(tab), (["Kassette", "Frei", "Nächster Film ab", "Band", "Filme"],
                                  [leer]), "room table at 01:30")
    # "Band": the next film of "Spielfilme" would start 03:15 into the tape.
    faelle = [("40", "00:40", "2 Kassetten mit genug Platz",
               [["Spielfilme", "00:45", "03:20", "03:15", "2"], leer]),
              ("x", "Fehler", "Bitte eine gültige Länge eingeben.", []),
              ("2:00", "02:00", "1 Kassette mit genug Platz", [leer])]
    for text, soll, zaehlt, zeilen in faelle:
        hoere_echos(echo, "length", [(text, soll)])
        erwarte_name(anzahl, zaehlt, f'count for "{text}"')
        warte_zeilen(tab, zeilen, f'room table for "{text}"')
        # No cassette here is full or write-protected: the line that would
        # name them is not read out, not even empty.
        erwarte_gleich(labels(d), ["Länge:", soll, zaehlt], f'labels of "{titel}" for "{text}"')
    tasten("Return")
    warte_zu(titel)
    hauptfenster_zeigt('Aktuelle Kassette: "Leer"', "Länge: 03:00", [], None)


def film_suchen():
    """Strg+F: the search box, the table of hits with its headers, the
    count after each query; Enter shows the film in the main window."""
    x_fokus("Kalvoren")
    tasten("ctrl+f")
    titel = "Film suchen"
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, [(Rolle.TEXT, "Suchen nach:"), (Rolle.TABLE, "Gefundene Filme"),
                              (Rolle.PUSH_BUTTON, "Anzeigen"), (Rolle.PUSH_BUTTON, "Abbrechen")])
    erwarte_fokus(d, Rolle.TEXT, "Suchen nach:")
    erwarte_gleich(labels(d), ["Suchen nach:", "2 Filme gefunden"], f'labels of "{titel}"')
    anzahl = anzahl_label(d, "2 Filme gefunden")
    tab = eines(d, Rolle.TABLE, "Gefundene Filme")
    # The number on the cassette and the place on the tape beside the time.
    alle = [["Spielfilme", "1", "00:05", "00:00"] + ZEILEN[0][1:],
            ["Spielfilme", "2", "01:35", "01:30"] + ZEILEN[1][1:]]
    erwarte_gleich(tabelle(tab), (["Kassette", "Nr", "Zeit", "Band"] + SPALTEN[1:], alle),
                   "search table, empty query")
    faelle = [("zweit", "1 Film gefunden", [alle[1]]),
              ("nichts", "Kein Film gefunden", []),
              ("kanal film", "2 Filme gefunden", alle),
              ("werbung spielfilme", "1 Film gefunden", [alle[1]])]
    for text, zaehlt, zeilen in faelle:
        ersetze(text)
        erwarte_name(anzahl, zaehlt, f'count for "{text}"')
        warte_zeilen(tab, zeilen, f'search table for "{text}"')
    tasten("Return")
    warte_zu(titel)
    hauptfenster_zeigt(GEWAEHLT, "Länge: 04:00", ZEILEN, 1)
    # Opened again, the box holds the last search and its hits; Esc leaves.
    tasten("ctrl+f")
    d = warte_fenster(titel)
    erwarte_fokus(d, Rolle.TEXT, "Suchen nach:")
    erwarte_gleich(text_von(eines(d, Rolle.TEXT, "Suchen nach:")), "werbung spielfilme",
                   "search box opened again")
    warte_zeilen(eines(d, Rolle.TABLE, "Gefundene Filme"), [alle[1]], "search table opened again")
    tasten("Escape")
    warte_zu(titel)


def uebersicht():
    """Extras, "Übersicht" by its access keys: the totals, every cassette
    as a sentence, the stations most first with their looks; sorted by free time with the
    check box; Enter on a row makes its cassette current (runs after the
    room dialog has made "Leer" current)."""
    x_fokus("Kalvoren")
    tasten("alt+x", "b")
    titel = "Übersicht"
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, [(Rolle.LIST, "Kassetten"),
                              (Rolle.CHECK_BOX, "Nach freiem Platz sortieren"),
                              (Rolle.LIST, "Sender"), (Rolle.PUSH_BUTTON, "Anzeigen"),
                              (Rolle.PUSH_BUTTON, "Schließen")])
    erwarte_gleich(labels(d), ["2 Kassetten, 2 Filme, 03:15 aufgenommen, 03:45 frei", "Sender"],
                   f'labels of "{titel}"')
    erwarte_fokus(d, Rolle.LIST, "Kassetten")
    liste = eines(d, Rolle.LIST, "Kassetten")
    spielfilme = "Spielfilme: 2 Filme, 03:15 aufgenommen, frei 00:45"
    leer = "Leer: 0 Filme, 00:00 aufgenommen, frei 03:00"
    erwarte_gleich([name(o) for o in kinder(liste)], [spielfilme, leer], "rows of the overview")
    erwarte_gleich([name(o) for o in kinder(eines(d, Rolle.LIST, "Sender"))],
                   ["Kanal 2: 01:45 aufgenommen", "Kanal 1: 01:30 aufgenommen"],
                   "rows of the stations")
    # Each station's look in words, which the bars show in colour.
    erwarte_gleich([o.get_description() for o in kinder(eines(d, Rolle.LIST, "Sender"))],
                   ["himmelblau", "orange"], "looks of the stations")
    # Opened on the current cassette ("Leer", made current by the room
    # dialog), which stays current when the order puts it first; Down then
    # reaches "Spielfilme".
    erwarte_fokus(d, Rolle.LIST_ITEM, leer)
    tasten("Tab", "space")
    try:
        warte(lambda: [name(o) for o in kinder(liste)] == [leer, spielfilme], "the sorted rows")
    except Abbruch as e:
        melde(f"{e}: {[name(o) for o in kinder(liste)]!r}")
    tasten("shift+Tab")
    erwarte_fokus(d, Rolle.LIST_ITEM, leer)
    tasten("Down", "Return")
    warte_zu(titel)
    hauptfenster_zeigt(GEWAEHLT, "Länge: 04:00", ZEILEN, None)


def aufnahme_zerlegen():
    """Extras, "Aufnahme zerlegen" by keyboard: its boxes, buttons and plan
    table read by their captions; a recording chosen through "Durchsuchen …"
    gives its length and the files' extension, the film it cuts short is
    marked; "Zerlegen" writes the films and the message says so. Cut again,
    exactly: the question before overwriting, then the progress is read and
    cancelled, which leaves the films of the first cut as they were."""
    ordner = os.path.join(os.environ["KALVOREN_ATSPI_LAUF"], "zerlegen")
    os.makedirs(ordner, exist_ok=True)
    aufnahme = os.path.join(ordner, "band.mkv")
    # 100 minutes at one tiny frame a second: the second film is cut short.
    # With a tone, whose encoding keeps the exact cut busy long enough to be
    # read.
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    "color=c=gray:s=16x16:r=1", "-f", "lavfi", "-i", "sine=f=440:r=8000",
                    "-t", "6000", "-c:v", "mpeg4", "-g", "60", "-c:a", "flac", aufnahme],
                   check=True)
    waehle_kassette()
    tasten("alt+x", "z")
    titel = "Aufnahme zerlegen"
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, [(Rolle.TEXT, "Aufnahme:"), (Rolle.PUSH_BUTTON, "Aufnahme durchsuchen"),
                              (Rolle.TEXT, "Bandanfang in der Aufnahme:"),
                              (Rolle.TEXT, "Zielordner:"),
                              (Rolle.PUSH_BUTTON, "Zielordner durchsuchen"),
                              (Rolle.CHECK_BOX, "Genau schneiden (neu kodieren, langsamer)"),
                              (Rolle.CHECK_BOX, "An Schwarzbildern ausrichten"),
                              (Rolle.TREE, "Plan"), (Rolle.PUSH_BUTTON, "Zerlegen"),
                              (Rolle.PUSH_BUTTON, "Abbrechen")])
    erwarte_fokus(d, Rolle.PUSH_BUTTON, "Aufnahme durchsuchen")
    erwarte_gleich(labels(d), ["Aufnahme:", "Keine Aufnahme gewählt",
                               "Bandanfang in der Aufnahme:", "00:00:00", "Zielordner:"],
                   f'labels of "{titel}"')
    plan = eines(d, Rolle.TREE, "Plan")
    erwarte_gleich(tabelle(plan), (["Nr", "Film", "Beginn", "Ende", "Datei"],
                                   [["1", "Erster Film", "00:00:00", "01:30:00", "01 Erster Film"],
                                    ["2", "Zweiter Film", "01:30:00", "03:15:00",
                                     "02 Zweiter Film"]]), "plan without a recording")
    tasten("space")
    warte_fenster("Aufnahme wählen")
    ersetze(aufnahme)
    tasten("Return")
    warte_zu("Aufnahme wählen")
    x_fokus(titel)
    warte(lambda: "Länge der Aufnahme: 01:40:00" in labels(d), "the length of the recording")
    warte_zeilen(plan, [["1", "Erster Film", "00:00:00", "01:30:00", "01 Erster Film.mkv"],
                        ["2", "Zweiter Film", "01:30:00", "01:40:00 gekürzt",
                         "02 Zweiter Film.mkv"]], "plan of the recording")
    erwarte_gleich(text_von(eines(d, Rolle.TEXT, "Zielordner:")), ordner, "target folder")
    eines(d, Rolle.PUSH_BUTTON, "Zerlegen")
    # The focus is back on "Durchsuchen …": Tab to "Zerlegen" and press it.
    erwarte_fokus(d, Rolle.PUSH_BUTTON, "Aufnahme durchsuchen")
    for _ in range(7):
        tasten("Tab")
    erwarte_fokus(d, Rolle.PUSH_BUTTON, "Zerlegen")
    tasten("space")
    box = warte(lambda: next((w for w in kinder(programm())
                              if w.get_role() == Rolle.ALERT and zeigt(w)), None),
                "the message at the end")
    erwarte_gleich(labels(box), [f"2 Filme geschrieben nach {ordner}. Gekürzt: „Zweiter Film“."],
                   "message at the end")
    tasten("Return")
    warte(lambda: not any(w.get_role() == Rolle.ALERT and zeigt(w) for w in kinder(programm())),
          "the message to close")
    for datei in ["01 Erster Film.mkv", "02 Zweiter Film.mkv"]:
        if not os.path.exists(os.path.join(ordner, datei)):
            melde(f'"{datei}" not written')
    vorher = {f: os.path.getsize(os.path.join(ordner, f)) for f in os.listdir(ordner)}

    x_fokus(titel)
    tab_bis(d, Rolle.CHECK_BOX, "Genau schneiden (neu kodieren, langsamer)")
    tasten("space")
    warte(lambda: hat(eines(d, Rolle.CHECK_BOX, "Genau schneiden (neu kodieren, langsamer)"),
                      Zustand.CHECKED), "the exact cut chosen")
    # The black frames are looked for at once; a grey tape has none, which
    # the plan says at each cut before anything is cut.
    tab_bis(d, Rolle.CHECK_BOX, "An Schwarzbildern ausrichten")
    tasten("space")
    ohne = "(keine Schwarzbilder gefunden)"
    warte_zeilen(plan, [["1", "Erster Film", f"00:00:00 {ohne}", f"01:30:00 {ohne}",
                         "01 Erster Film.mkv"],
                        ["2", "Zweiter Film", f"01:30:00 {ohne}", "01:40:00 gekürzt",
                         "02 Zweiter Film.mkv"]], "plan after the search for black frames")
    warte(lambda: eines(d, Rolle.PUSH_BUTTON, "Zerlegen") and
          hat(eines(d, Rolle.PUSH_BUTTON, "Zerlegen"), Zustand.ENABLED), "the search to end")
    tab_bis(d, Rolle.PUSH_BUTTON, "Zerlegen")
    tasten("space")
    frage = warte(lambda: next((w for w in kinder(programm())
                                if w.get_role() == Rolle.ALERT and zeigt(w)), None),
                  "the question before overwriting")
    erwarte_gleich(labels(frage),
                   ["2 der Dateien gibt es im Zielordner schon. Sollen sie überschrieben werden?"],
                   "question before overwriting")
    eines(frage, Rolle.PUSH_BUTTON, "Überschreiben")
    eines(frage, Rolle.PUSH_BUTTON, "Abbrechen")
    tasten("Return")
    f = warte_fenster("Aufnahme wird zerlegt")
    pruefe_bedienelemente(f, [(Rolle.PUSH_BUTTON, "Abbrechen")])
    try:
        warte(lambda: any(n.startswith("Film 1 von 2: Erster Film") for n in labels(f)),
              "the progress to name the film")
    except Abbruch:
        melde(f'progress labels: {labels(f)}')
    balken = [o for o in von_rolle(f, Rolle.PROGRESS_BAR)]
    erwarte_gleich([name(o) for o in balken], ["Fortschritt"], "progress bar")
    erwarte_fokus(f, Rolle.PUSH_BUTTON, "Abbrechen")
    tasten("Return")
    warte_zu("Aufnahme wird zerlegt")
    box = warte(lambda: next((w for w in kinder(programm())
                              if w.get_role() == Rolle.ALERT and zeigt(w)), None),
                "the message after the cancelled cut")
    erwarte_gleich(labels(box), ["Das Zerlegen wurde abgebrochen. Es wurde kein Film geschrieben."],
                   "message after the cancelled cut")
    tasten("Return")
    warte(lambda: not any(w.get_role() == Rolle.ALERT and zeigt(w) for w in kinder(programm())),
          "the message to close")
    nachher = {f: os.path.getsize(os.path.join(ordner, f)) for f in os.listdir(ordner)}
    erwarte_gleich(nachher, vorher, "files after the cancelled cut")
    x_fokus(titel)
    tasten("Escape")
    warte_zu(titel)


def sicherung():
    """Extras, "Sicherung wiederherstellen" by its access keys: the list of
    backups with its column headers, holding the one made before the first
    change of this run (the catalogue as it started) and how it differs from
    the catalogue now; Esc closes it."""
    x_fokus("Kalvoren")
    tasten("alt+x", "h")
    titel = "Sicherung wiederherstellen"
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, [(Rolle.TREE, "Sicherungen"), (Rolle.PUSH_BUTTON, "Wiederherstellen"),
                              (Rolle.PUSH_BUTTON, "Abbrechen")])
    erwarte_fokus(d, Rolle.TREE, "Sicherungen")
    kopf, zeilen = tabelle(eines(d, Rolle.TREE, "Sicherungen"))
    erwarte_gleich(kopf, ["Datum", "Kassetten", "Filme", "Sender", "Unterschied"],
                   f'columns of "{titel}"')
    # The time to the second; what the backup holds against the catalogue,
    # which this run has changed, is read in words.
    if (len(zeilen) != 1 or not re.fullmatch(r"\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d", zeilen[0][0])
            or zeilen[0][1:4] != ["2", "2", "2"] or zeilen[0][4] in ("", "gleich")):
        melde(f'"{titel}": rows {zeilen!r}, expected one backup of 2 cassettes, 2 films, '
              '2 stations that differs from the catalogue now')
    tasten("Escape")
    warte_zu(titel)


def kataloge():
    """Extras, "Kataloge …" by its access keys: the list of catalogues with
    its column headers, the first marked as the open one with its numbers;
    "Neu …" by its access key asks for the name in a box labelled by its
    caption; Esc closes both."""
    x_fokus("Kalvoren")
    tasten("alt+x")
    try:
        warte(lambda: "Kataloge …" in (extras_eintraege() or []), '"Kataloge …" in "Extras"')
    except Abbruch as e:
        melde(f"{e}: {extras_eintraege()!r}")
    tasten("a")
    titel = "Kataloge"
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, [(Rolle.TREE, "Kataloge"), (Rolle.PUSH_BUTTON, "Öffnen"),
                              (Rolle.PUSH_BUTTON, "Neu …"), (Rolle.PUSH_BUTTON, "Umbenennen …"),
                              (Rolle.PUSH_BUTTON, "Löschen …"), (Rolle.PUSH_BUTTON, "Schließen")])
    erwarte_fokus(d, Rolle.TREE, "Kataloge")
    kopf, zeilen = tabelle(eines(d, Rolle.TREE, "Kataloge"))
    erwarte_gleich(kopf, ["Katalog", "Kassetten", "Filme"], f'columns of "{titel}"')
    if not zeilen or zeilen[0][0] != "Hauptkatalog (geöffnet)":
        melde(f'"{titel}": rows {zeilen!r}, expected the first catalogue as the open one')
    tasten("alt+n")
    frage = warte_fenster("Neuer Katalog")
    pruefe_bedienelemente(frage, [(Rolle.TEXT, "Name des Katalogs:"), (Rolle.PUSH_BUTTON, "OK"),
                                  (Rolle.PUSH_BUTTON, "Abbrechen")])
    erwarte_fokus(frage, Rolle.TEXT, "Name des Katalogs:")
    tasten("Escape")
    warte_zu("Neuer Katalog")
    x_fokus(titel)
    tasten("Escape")
    warte_zu(titel)


def suche_in_allen_katalogen():
    """With a second catalogue beside the first, "Film suchen" has the box
    "In allen Katalogen"; ticked by its access key, the table has a last
    column "Katalog" and finds the film of the other catalogue, and a third
    catalogue that cannot be read is named under the results."""
    kaputt = os.path.join(os.environ["KALVOREN_ATSPI_LAUF"], "programm", "Kataloge", "Kaputt")
    os.makedirs(kaputt, exist_ok=True)
    with open(os.path.join(kaputt, "Kassetten.dat"), "wb") as f:
        f.write(b"A\r\nxx\r\n")
    regal = os.path.join(os.environ["KALVOREN_ATSPI_LAUF"], "programm", "Kataloge", "Regal 2")
    os.makedirs(regal, exist_ok=True)
    with open(os.path.join(regal, "Sender.dat"), "wb") as f:
        f.write("Kanal 9\r\n".encode("cp1252"))
    with open(os.path.join(regal, "Kassetten.dat"), "wb") as f:
        f.write("\r\n".join(["Musik", "00:00", "03:00", " 1", "Konzert", "Kanal 9", "02:00", ""])
                .encode("cp1252") + b"\r\n")
    x_fokus("Kalvoren")
    tasten("ctrl+f")
    titel = "Film suchen"
    d = warte_fenster(titel)
    pruefe_bedienelemente(d, [(Rolle.TEXT, "Suchen nach:"), (Rolle.CHECK_BOX, "In allen Katalogen"),
                              (Rolle.TABLE, "Gefundene Filme"),
                              (Rolle.PUSH_BUTTON, "Anzeigen"), (Rolle.PUSH_BUTTON, "Abbrechen")])
    erwarte_fokus(d, Rolle.TEXT, "Suchen nach:")
    # The table is looked up before its rows are replaced.
    tab = eines(d, Rolle.TABLE, "Gefundene Filme")
    ersetze("konzert")
    warte_zeilen(tab, [], "search table in the open catalogue")
    tasten("alt+k")
    warte_zeilen(tab, [["Musik", "1", "00:00", "00:00", "Kanal 9", "Konzert", "", "02:00",
                        "Regal 2"]], "search table in all catalogues")
    erwarte_gleich(tabellenkopf(tab)[-1], "Katalog", "last column in all catalogues")
    hinweis = "Katalog „Kaputt“ konnte nicht gelesen werden."
    try:
        warte(lambda: any(name(o) == hinweis and zeigt(o) for o in von_rolle(d, Rolle.LABEL)),
              f'"{hinweis}" under the results')
    except Abbruch as e:
        melde(f"{e}: {labels(d)!r}")
    tasten("Escape")
    warte_zu(titel)


def html_alle_kataloge():
    """With further catalogues "Als HTML exportieren …" first asks, its
    buttons read with their names; "Alle Kataloge" by its access key names
    the catalogue that cannot be read, then proposes Kataloge.html, and the
    page written holds the other catalogue."""
    titel = "Als HTML exportieren"
    x_fokus("Kalvoren")
    tasten("alt+x")
    time.sleep(0.5)
    tasten("t")
    frage = warte_fenster(titel)
    for knopf in ("Nur „Hauptkatalog“", "Alle Kataloge", "Abbrechen"):
        eines(frage, Rolle.PUSH_BUTTON, knopf)
    erwarte_fokus(frage, Rolle.PUSH_BUTTON, "Nur „Hauptkatalog“")
    tasten("alt+a")
    pruefe_meldung("Der Katalog „Kaputt“ konnte nicht gelesen werden und fehlt auf der Seite.",
                   titel)
    d = warte_fenster(titel)
    texte = [text_von(o) for o in von_rolle(d, Rolle.TEXT)]
    if "Kataloge.html" not in texte:
        melde(f'"{titel}": no text box proposes "Kataloge.html", only {texte}')
    ziel = os.path.join(os.environ["KALVOREN_ATSPI_LAUF"], "ausgabe", "Kataloge.html")
    os.makedirs(os.path.dirname(ziel), exist_ok=True)
    ersetze(ziel)
    tasten("Return")
    warte_zu(titel)
    warte(lambda: os.path.exists(ziel), f'"{ziel}" written')
    with open(ziel, "rb") as f:
        inhalt = f.read().decode("utf-8")
    for teil in ("<title>Kalvoren – Kataloge</title>", ">Regal 2</h2>", "<td>Konzert</td>"):
        if teil not in inhalt:
            melde(f'"{ziel}" lacks {teil!r}')


def tab_bis(w, rolle, text):
    """Presses Tab until the control is focused (at most a round of 15)."""
    for _ in range(15):
        if any(o.get_role() == rolle and name(o) == text for o in fokus(w)):
            return
        tasten("Tab")
        time.sleep(0.1)
    erwarte_fokus(w, rolle, text)


def main():
    warte(programm, "the program on the accessibility bus", frist=20)
    schritte = [hauptfenster, neue_kassette, kassetten_eigenschaften, neuer_film,
                film_eigenschaften, neuer_sender, sender_loeschen, platz_suchen, uebersicht,
                film_suchen, ausgabe, csv_import, etiketten, html_ausgabe, aufnahme_zerlegen, verlauf,
                sicherung, kataloge, suche_in_allen_katalogen, html_alle_kataloge]
    for schritt in schritte:
        try:
            schritt()
        except Abbruch as e:
            melde(f"{schritt.__name__}: {e}")
            return 1
        except Exception:  # a window or control that went away, xdotool failing
            traceback.print_exc()
            melde(f"{schritt.__name__}: ended by an error")
            return 1
    x_fokus("Kalvoren")
    tasten("alt+e")
    if fehler:
        print(f"{len(fehler)} failures", flush=True)
        return 1
    print("PASS: every window reads as it shows", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
