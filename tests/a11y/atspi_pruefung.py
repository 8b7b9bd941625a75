"""Reads the running program through AT-SPI, as a screen reader does.

    atspi_pruefung.py PID

PID is a Kalvoren that has just been started from a folder holding the
stations "Kanal 1" and "Kanal 2" and the cassette "Spielfilme" (start 00:05,
length 04:00) with the films "Erster Film" (Kanal 1, 01:30) and "Zweiter
Film" (Kanal 2, 01:45, "mit Werbung"). The keyboard drives it (xdotool) into
the main window, every dialog and two message boxes; in each window every
label must be announced as the text it shows, every control that takes the
focus by its caption, the film table with its headers and cells. Ends the
program with "&Ende". Exit code 0 when all holds, 1 otherwise.
"""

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


def von_rolle(w, *rollen):
    return [o for o in nachkommen(w) if o.get_role() in rollen and zeigt(o)]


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
    return [o for o in nachkommen(w) if hat(o, Zustand.FOCUSED)]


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
    zellen = [[name(Atspi.Table.get_accessible_at(t, z, s)) for s in range(spalten)]
              for z in range(zeilen)]
    return kopf, zellen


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
                   ["Neu", "Löschen", "aktuelle Kassette", "aktueller Film", "Extras", "Ende"], "menu bar")
    liste = eines(w, Rolle.LIST, "Kassetten")
    erwarte_gleich([name(o) for o in kinder(liste)], ["Spielfilme"], "items of the cassette list")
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


def main():
    warte(programm, "the program on the accessibility bus", frist=20)
    schritte = [hauptfenster, neue_kassette, kassetten_eigenschaften, neuer_film,
                film_eigenschaften, neuer_sender, sender_loeschen]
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
