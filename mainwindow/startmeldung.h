// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

class QWidget;

// What a launcher (the desktop's application menu, a file manager) hands to
// the program it starts, so that the desktop can show a busy cursor until
// the program's window appears and give that window the keyboard: the
// start-up identity on X11 (DESKTOP_STARTUP_ID) and the activation token on
// Wayland (XDG_ACTIVATION_TOKEN). A second start on a catalogue opens no
// window of its own: it hands both to the running program, which raises its
// window with them and ends the launcher's start-up notification.
struct Startkennung
{
    QByteArray x11;     // DESKTOP_STARTUP_ID
    QByteArray wayland; // XDG_ACTIVATION_TOKEN

    // Both from the environment. Read before the application object exists:
    // Qt takes DESKTOP_STARTUP_ID out of the environment when it connects
    // to the display.
    static Startkennung AusUmgebung();

    bool operator==(const Startkennung &) const = default;

    // The request a second start sends to the running program over its
    // socket, one line: "zeigen", then each identity as " NAME=value" with
    // the value percent-encoded. Without identities it is "zeigen\n".
    QByteArray Bitte() const;
    // The identities of such a request; none when the line is no request
    // (other words, a missing line end, a name given twice).
    static std::optional<Startkennung> AusBitte(const QByteArray &zeile);
};

// The running program's answer to a second start: brings the window (and a
// dialog open on top of it) out of the task bar and to the front and gives
// it the keyboard, with the launcher's identity where the desktop asks for
// it, then ends the launcher's start-up notification on X11.
void BringeNachVorn(QWidget &fenster, const Startkennung &kennung);

// X11: tells the desktop that the start with this identity is complete
// ("remove" of the freedesktop.org start-up notification), so that its busy
// cursor stops. Does nothing elsewhere or without an identity.
void BeendeStartmeldung(const QByteArray &x11Kennung);
