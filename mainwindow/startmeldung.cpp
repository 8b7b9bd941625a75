// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/startmeldung.h"

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

#include <dlfcn.h>
#include <xcb/xcb.h>

namespace {

constexpr char X11Name[] = "DESKTOP_STARTUP_ID";
constexpr char WaylandName[] = "XDG_ACTIVATION_TOKEN";

// --- X11 ---------------------------------------------------------------

// The few functions of libxcb used here, taken from the copy that Qt's X11
// platform has already loaded. Linked to the program instead, libxcb would
// make the dynamic loader's every symbol lookup at each start a little
// longer, on X11 and Wayland alike, for something a second start needs.
struct Xcb
{
    decltype(&xcb_intern_atom) intern_atom;
    decltype(&xcb_intern_atom_reply) intern_atom_reply;
    decltype(&xcb_parse_display) parse_display;
    decltype(&xcb_get_setup) get_setup;
    decltype(&xcb_setup_roots_iterator) setup_roots_iterator;
    decltype(&xcb_screen_next) screen_next;
    decltype(&xcb_generate_id) generate_id;
    decltype(&xcb_create_window) create_window;
    decltype(&xcb_destroy_window) destroy_window;
    decltype(&xcb_change_property) change_property;
    decltype(&xcb_send_event) send_event;
    decltype(&xcb_flush) flush;
};

const Xcb *XcbFunktionen()
{
    static const std::optional<Xcb> funktionen = []() -> std::optional<Xcb> {
        void *bibliothek = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!bibliothek)
            return std::nullopt;
        Xcb x{};
        bool vollstaendig = true;
        const auto hole = [&](auto &ziel, const char *name) {
            ziel = reinterpret_cast<std::remove_reference_t<decltype(ziel)>>(
                ::dlsym(bibliothek, name));
            vollstaendig = vollstaendig && ziel;
        };
        hole(x.intern_atom, "xcb_intern_atom");
        hole(x.intern_atom_reply, "xcb_intern_atom_reply");
        hole(x.parse_display, "xcb_parse_display");
        hole(x.get_setup, "xcb_get_setup");
        hole(x.setup_roots_iterator, "xcb_setup_roots_iterator");
        hole(x.screen_next, "xcb_screen_next");
        hole(x.generate_id, "xcb_generate_id");
        hole(x.create_window, "xcb_create_window");
        hole(x.destroy_window, "xcb_destroy_window");
        hole(x.change_property, "xcb_change_property");
        hole(x.send_event, "xcb_send_event");
        hole(x.flush, "xcb_flush");
        return vollstaendig ? std::optional<Xcb>(x) : std::nullopt;
    }();
    return funktionen ? &*funktionen : nullptr;
}

// The program's own connection to the X server; none on another platform.
struct X11
{
    xcb_connection_t *c;
    const Xcb &x;
};

std::optional<X11> X11Verbindung()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const Xcb *x = XcbFunktionen();
    if (!x11 || !x11->connection() || !x)
        return std::nullopt;
    return X11{x11->connection(), *x};
}

xcb_atom_t Atom(const X11 &v, const char *name)
{
    const xcb_intern_atom_cookie_t frage
        = v.x.intern_atom(v.c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *antwort = v.x.intern_atom_reply(v.c, frage, nullptr);
    const xcb_atom_t atom = antwort ? antwort->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(antwort);
    return atom;
}

// The root window of the screen DISPLAY names, which Qt connected to.
xcb_window_t Wurzel(const X11 &v)
{
    char *rechner = nullptr;
    int anzeige = 0;
    int bildschirm = 0;
    if (!v.x.parse_display(nullptr, &rechner, &anzeige, &bildschirm))
        bildschirm = 0;
    std::free(rechner);
    xcb_screen_iterator_t it = v.x.setup_roots_iterator(v.x.get_setup(v.c));
    for (; it.rem > 1 && bildschirm > 0; --bildschirm)
        v.x.screen_next(&it);
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The launcher's time stamp, the end of a start-up identity ("..._TIME1234").
xcb_timestamp_t Zeitstempel(const QByteArray &kennung)
{
    const qsizetype stelle = kennung.lastIndexOf("_TIME");
    if (stelle < 0)
        return XCB_CURRENT_TIME;
    bool ok = false;
    const uint zeit = kennung.mid(stelle + 5).toUInt(&ok);
    return ok ? xcb_timestamp_t(zeit) : xcb_timestamp_t(XCB_CURRENT_TIME);
}

// A message of the start-up notification protocol: a string ended by NUL,
// sent to the root window in pieces of 20 bytes, the first as
// _NET_STARTUP_INFO_BEGIN, the others as _NET_STARTUP_INFO. The window the
// pieces name is one of this program's own made for it, so that a desktop
// that collects the pieces of several senders keeps them apart.
void SendeStartmeldung(const X11 &v, const QByteArray &meldung)
{
    const xcb_window_t wurzel = Wurzel(v);
    if (wurzel == XCB_WINDOW_NONE)
        return;
    const xcb_atom_t anfang = Atom(v, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t weiter = Atom(v, "_NET_STARTUP_INFO");
    const xcb_window_t absender = v.x.generate_id(v.c);
    v.x.create_window(v.c, XCB_COPY_FROM_PARENT, absender, wurzel, -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const QByteArray daten = meldung + '\0';
    for (qsizetype gesendet = 0; gesendet < daten.size(); gesendet += 20) {
        xcb_client_message_event_t ereignis;
        std::memset(&ereignis, 0, sizeof ereignis);
        ereignis.response_type = XCB_CLIENT_MESSAGE;
        ereignis.format = 8;
        ereignis.window = absender;
        ereignis.type = gesendet == 0 ? anfang : weiter;
        std::memcpy(ereignis.data.data8, daten.constData() + gesendet,
                    size_t(std::min<qsizetype>(20, daten.size() - gesendet)));
        v.x.send_event(v.c, 0, wurzel, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&ereignis));
    }
    v.x.destroy_window(v.c, absender);
    v.x.flush(v.c);
}

// A value in a start-up message: blanks, quotes and backslashes escaped.
QByteArray MeldungsWert(const QByteArray &wert)
{
    QByteArray ergebnis;
    for (const char zeichen : wert) {
        if (zeichen == ' ' || zeichen == '"' || zeichen == '\\')
            ergebnis += '\\';
        ergebnis += zeichen;
    }
    return ergebnis;
}

// Gives the window the keyboard as of the launcher's time stamp: a window
// manager that keeps programs from stealing the focus compares that time
// with the user's last action, and the click on the launcher came after it.
// The window also carries the identity, as a window the launch opened would.
void AktiviereMitKennung(const X11 &v, QWidget &fenster, const QByteArray &kennung)
{
    const auto fensterId = static_cast<xcb_window_t>(fenster.winId());
    v.x.change_property(v.c, XCB_PROP_MODE_REPLACE, fensterId, Atom(v, "_NET_STARTUP_ID"),
                        Atom(v, "UTF8_STRING"), 8, uint32_t(kennung.size()), kennung.constData());
    const xcb_timestamp_t zeit = Zeitstempel(kennung);
    if (zeit == XCB_CURRENT_TIME)
        return; // Qt's own request (made before) is all there is
    xcb_client_message_event_t ereignis;
    std::memset(&ereignis, 0, sizeof ereignis);
    ereignis.response_type = XCB_CLIENT_MESSAGE;
    ereignis.format = 32;
    ereignis.window = fensterId;
    ereignis.type = Atom(v, "_NET_ACTIVE_WINDOW");
    ereignis.data.data32[0] = 1; // asked for by the application
    ereignis.data.data32[1] = zeit;
    v.x.send_event(v.c, 0, Wurzel(v),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&ereignis));
    v.x.flush(v.c);
}

// An identity fit to be handed on: not empty, no control characters.
bool Brauchbar(const QByteArray &kennung)
{
    if (kennung.isEmpty() || kennung.size() > 1024)
        return false;
    for (const char zeichen : kennung) {
        const auto z = static_cast<unsigned char>(zeichen);
        if (z < 0x20 || z == 0x7f)
            return false;
    }
    return true;
}

} // namespace

Startkennung Startkennung::AusUmgebung()
{
    Startkennung kennung;
    if (const QByteArray x11 = qgetenv(X11Name); Brauchbar(x11))
        kennung.x11 = x11;
    if (const QByteArray wayland = qgetenv(WaylandName); Brauchbar(wayland))
        kennung.wayland = wayland;
    return kennung;
}

QByteArray Startkennung::Bitte() const
{
    QByteArray zeile = QByteArrayLiteral("zeigen");
    if (!x11.isEmpty())
        zeile += ' ' + QByteArray(X11Name) + '=' + x11.toPercentEncoding();
    if (!wayland.isEmpty())
        zeile += ' ' + QByteArray(WaylandName) + '=' + wayland.toPercentEncoding();
    return zeile + '\n';
}

std::optional<Startkennung> Startkennung::AusBitte(const QByteArray &zeile)
{
    if (!zeile.endsWith('\n') || zeile.count('\n') != 1)
        return std::nullopt;
    const QList<QByteArray> teile = zeile.chopped(1).split(' ');
    if (teile.first() != "zeigen")
        return std::nullopt;
    Startkennung kennung;
    for (qsizetype i = 1; i < teile.size(); ++i) {
        const qsizetype gleich = teile[i].indexOf('=');
        if (gleich < 0)
            return std::nullopt;
        const QByteArray name = teile[i].left(gleich);
        const QByteArray wert = QByteArray::fromPercentEncoding(teile[i].mid(gleich + 1));
        QByteArray *ziel = name == X11Name ? &kennung.x11
            : name == WaylandName          ? &kennung.wayland
                                           : nullptr;
        if (!ziel || !ziel->isEmpty() || !Brauchbar(wert))
            return std::nullopt;
        *ziel = wert;
    }
    return kennung;
}

void BeendeStartmeldung(const QByteArray &x11Kennung)
{
    if (x11Kennung.isEmpty())
        return;
    if (const std::optional<X11> v = X11Verbindung())
        SendeStartmeldung(*v, "remove: ID=" + MeldungsWert(x11Kennung));
}

void BringeNachVorn(QWidget &fenster, const Startkennung &kennung)
{
    if (fenster.isMinimized())
        fenster.setWindowState((fenster.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    fenster.raise();
    // A dialog open on top of the window gets the keyboard, not the window.
    QWidget *ziel = &fenster;
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        ziel = dialog;
    }
    // On Wayland only a request with the launcher's token may take the
    // keyboard from another program; Qt hands the token over with the
    // request and then forgets it. Set here, it must not outlive the
    // request where the compositor knows no tokens.
    const bool wayland = !kennung.wayland.isEmpty()
        && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (wayland)
        qputenv(WaylandName, kennung.wayland);
    ziel->activateWindow();
    if (wayland)
        qunsetenv(WaylandName);
    if (!kennung.x11.isEmpty()) {
        if (const std::optional<X11> v = X11Verbindung()) {
            AktiviereMitKennung(*v, *ziel, kennung.x11);
            SendeStartmeldung(*v, "remove: ID=" + MeldungsWert(kennung.x11));
        }
    }
}
