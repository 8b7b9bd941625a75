// SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
// SPDX-License-Identifier: GPL-3.0-or-later
/* Measures one run of a windowed program on an X display:
 *   fenstermessung TITEL WARTEZEIT_MS PROGRAMM [ARGUMENT ...]
 * starts PROGRAMM, waits until a top-level window named TITEL is mapped,
 * waits WARTEZEIT_MS more, gives that window the keyboard focus, presses
 * Alt+E through the XTEST extension and waits for the program to end.
 * Prints two numbers in milliseconds: start until the window was mapped, and
 * the key press until the process had ended. Exit code 0 only when the
 * program ended by itself with code 0.
 *
 * xdotool's "search --sync" polls only twice a second, too coarse for this;
 * here the window's MapNotify is seen as it happens. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* From <X11/extensions/XTest.h>, which needs a development package that
 * is not always installed; the library itself comes with every X client. */
extern int XTestFakeKeyEvent(Display *, unsigned int keycode, Bool is_press, unsigned long delay);

static double jetzt_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static int hat_titel(Display *d, Window w, const char *titel)
{
    const char *namen[] = {"_NET_WM_NAME", "WM_NAME"};
    for (int i = 0; i < 2; ++i) {
        Atom typ;
        int format;
        unsigned long n, rest;
        unsigned char *wert = NULL;
        Atom a = XInternAtom(d, namen[i], False);
        if (XGetWindowProperty(d, w, a, 0, 1024, False, AnyPropertyType, &typ, &format, &n, &rest,
                               &wert)
                == Success
            && wert) {
            int gleich = format == 8 && n == strlen(titel) && memcmp(wert, titel, n) == 0;
            XFree(wert);
            if (gleich)
                return 1;
        }
    }
    return 0;
}

static int keine_fehler(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e; /* a window that vanished between MapNotify and the query */
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s TITEL WARTEZEIT_MS PROGRAMM [ARGUMENT ...]\n", argv[0]);
        return 2;
    }
    const char *titel = argv[1];
    const long warten = atol(argv[2]);
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(keine_fehler);
    Window wurzel = DefaultRootWindow(d);
    XSelectInput(d, wurzel, SubstructureNotifyMask);
    XSync(d, False);

    const double t0 = jetzt_ms();
    pid_t kind = fork();
    if (kind == 0) {
        execv(argv[3], &argv[3]);
        _exit(127);
    }

    Window fenster = 0;
    double t1 = 0;
    while (!fenster) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && hat_titel(d, e.xmap.window, titel)) {
            t1 = jetzt_ms();
            fenster = e.xmap.window;
        }
    }

    struct timespec pause = {warten / 1000, (warten % 1000) * 1000000L};
    nanosleep(&pause, NULL);
    XSetInputFocus(d, fenster, RevertToParent, CurrentTime);
    XSync(d, False);
    const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L);
    const KeyCode e = XKeysymToKeycode(d, XK_e);
    XTestFakeKeyEvent(d, alt, True, 0);
    XSync(d, False);
    const double t2 = jetzt_ms();
    XTestFakeKeyEvent(d, e, True, 0);
    XFlush(d);

    int status = 0;
    waitpid(kind, &status, 0);
    const double t3 = jetzt_ms();
    XTestFakeKeyEvent(d, e, False, 0);
    XTestFakeKeyEvent(d, alt, False, 0);
    XSync(d, False);
    XCloseDisplay(d);

    printf("%.1f %.1f\n", t1 - t0, t3 - t2);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
