# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
"""Chooses "&Ende" in the menu bar of a running Kalvoren through AT-SPI, as
a screen reader's user does; works on any display, Wayland included.

    atspi_ende.py PID

Exit code 0 once the item's action was done (the program ends at once and
may leave the request unanswered), 1 when the program or the item did not
appear within 20 s.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PID = int(sys.argv[1])


def programm():
    schreibtisch = Atspi.get_desktop(0)
    for i in range(schreibtisch.get_child_count()):
        app = schreibtisch.get_child_at_index(i)
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def suche(obj, rolle, name):
    if obj.get_role() == rolle and obj.get_name() == name:
        return obj
    for i in range(obj.get_child_count()):
        kind = obj.get_child_at_index(i)
        if kind is not None:
            gefunden = suche(kind, rolle, name)
            if gefunden is not None:
                return gefunden
    return None


ende = time.monotonic() + 20
eintrag = None
while eintrag is None and time.monotonic() < ende:
    try:
        app = programm()
        if app is not None:
            eintrag = suche(app, Atspi.Role.MENU_ITEM, "Ende")
    except GLib.Error:
        pass  # an object that went away meanwhile
    if eintrag is None:
        time.sleep(0.1)
if eintrag is None:
    print("no menu item \"Ende\" of the program through AT-SPI")
    sys.exit(1)
try:
    Atspi.Action.do_action(eintrag, 0)
except GLib.Error as fehler:
    # Ending, the program leaves the bus before it could answer.
    if "disconnected" not in fehler.message:
        raise
sys.exit(0)
