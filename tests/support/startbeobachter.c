// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
/* The freedesktop.org start-up notification as a launcher and a desktop see
 * it, on the X display DISPLAY names:
 *   startbeobachter beobachte      prints every message sent to the root
 *                                  window, one a line, after a first line
 *                                  "bereit" once it listens
 *   startbeobachter sende MELDUNG  sends one message, as a launcher does
 *                                  ("new: ID=... NAME=... SCREEN=0")
 * The messages are ClientMessages of type _NET_STARTUP_INFO_BEGIN and
 * _NET_STARTUP_INFO in pieces of 20 bytes, which xprop -spy cannot see. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define HOECHSTENS 64

struct Teilmeldung {
    Window absender;
    char text[4096];
    size_t laenge;
};

static int sende(Display *d, const char *meldung)
{
    Window wurzel = DefaultRootWindow(d);
    Window absender = XCreateSimpleWindow(d, wurzel, -100, -100, 1, 1, 0, 0, 0);
    Atom anfang = XInternAtom(d, "_NET_STARTUP_INFO_BEGIN", False);
    Atom weiter = XInternAtom(d, "_NET_STARTUP_INFO", False);
    size_t laenge = strlen(meldung) + 1; /* with its NUL */
    for (size_t gesendet = 0; gesendet < laenge; gesendet += 20) {
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = absender;
        e.xclient.message_type = gesendet == 0 ? anfang : weiter;
        e.xclient.format = 8;
        size_t stueck = laenge - gesendet < 20 ? laenge - gesendet : 20;
        memcpy(e.xclient.data.b, meldung + gesendet, stueck);
        XSendEvent(d, wurzel, False, PropertyChangeMask, &e);
    }
    XDestroyWindow(d, absender);
    XSync(d, False);
    return 0;
}

static int beobachte(Display *d)
{
    static struct Teilmeldung teile[HOECHSTENS];
    Window wurzel = DefaultRootWindow(d);
    Atom anfang = XInternAtom(d, "_NET_STARTUP_INFO_BEGIN", False);
    Atom weiter = XInternAtom(d, "_NET_STARTUP_INFO", False);
    XSelectInput(d, wurzel, PropertyChangeMask);
    XSync(d, False);
    printf("bereit\n");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != ClientMessage || e.xclient.format != 8
            || (e.xclient.message_type != anfang && e.xclient.message_type != weiter))
            continue;
        /* The pieces of one sender belong together, whoever else sends. */
        struct Teilmeldung *t = NULL;
        for (int i = 0; i < HOECHSTENS && !t; ++i)
            if (teile[i].absender == e.xclient.window)
                t = &teile[i];
        if (e.xclient.message_type == anfang) {
            for (int i = 0; i < HOECHSTENS && !t; ++i)
                if (teile[i].absender == 0)
                    t = &teile[i];
            if (!t)
                continue;
            t->absender = e.xclient.window;
            t->laenge = 0;
        } else if (!t) {
            continue; /* a continuation without its beginning */
        }
        for (int i = 0; i < 20; ++i) {
            char z = e.xclient.data.b[i];
            if (z == '\0') {
                t->text[t->laenge] = '\0';
                printf("%s\n", t->text);
                fflush(stdout);
                t->absender = 0;
                t->laenge = 0;
                break;
            }
            if (t->laenge + 1 < sizeof t->text)
                t->text[t->laenge++] = z;
        }
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2 || (strcmp(argv[1], "sende") == 0 && argc != 3)
        || (strcmp(argv[1], "sende") != 0 && strcmp(argv[1], "beobachte") != 0)) {
        fprintf(stderr, "usage: %s beobachte | sende MELDUNG\n", argv[0]);
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    return strcmp(argv[1], "sende") == 0 ? sende(d, argv[2]) : beobachte(d);
}
