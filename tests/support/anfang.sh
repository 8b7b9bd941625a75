# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# The opening every display test shares: its arguments, the tools it needs,
# its work folder, its clean-up and the display it draws on.
#
# A script sets VERWENDUNG to its arguments as its usage line names them
# ("PROGRAMM [PFAD ...]": the words before the first "[" are required, and
# only "..." allows more) and sources this file with its own arguments still
# in place. Too few or too many arguments end it with its usage line (2);
# otherwise PROGRAMM holds the first argument as an absolute path and that
# argument is shifted off the script's own. Without VERWENDUNG the arguments
# are left alone (a script with arguments of its own, such as the package
# test, only borrows the helpers).
UEBERSPRINGEN=77
HIER=$(dirname "$(realpath "$0")")

if [ -n "${VERWENDUNG:-}" ]; then
    _anfang_pflicht=${VERWENDUNG%%[*}
    read -r -a _anfang_pflicht <<<"$_anfang_pflicht"
    if [ $# -lt ${#_anfang_pflicht[@]} ] ||
        { [ "${VERWENDUNG%...*}" = "$VERWENDUNG" ] && [ $# -gt ${#_anfang_pflicht[@]} ]; }; then
        echo "usage: $0 $VERWENDUNG" >&2
        exit 2
    fi
    unset _anfang_pflicht
    PROGRAMM=$(realpath "$1")
    shift
fi

# brauche_werkzeuge HINWEIS WERKZEUG...: skips (77) the whole test unless
# every tool is on the PATH; HINWEIS says how to install them.
brauche_werkzeuge() {
    local hinweis=$1 werkzeug
    shift
    for werkzeug in "$@"; do
        if ! command -v "$werkzeug" >/dev/null; then
            echo "SKIP: $werkzeug is missing ($hinweis)"
            exit $UEBERSPRINGEN
        fi
    done
}

# lege_arbeit_an [MARKE]: the work folder ARBEIT, and in it everything a
# test could otherwise share with another test running at the same time or
# with the user's session: the programs' runtime files (their listening
# sockets, XDG_RUNTIME_DIR), a home folder with its XDG folders of settings,
# data, cache and state, and no session bus until starte_sitzungsbus starts
# one of this test alone. Every process started from here on inherits the
# variable MARKE (KALVOREN_TESTLAUF unless named) set to ARBEIT, also those a
# bus starts on its own, so that beende_markierte finds them all.
lege_arbeit_an() {
    ARBEIT=$(mktemp -d)
    mkdir -m 700 "$ARBEIT/laufzeit"
    export XDG_RUNTIME_DIR="$ARBEIT/laufzeit"
    export HOME="$ARBEIT/zuhause"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    ANFANG_MARKE=${1:-KALVOREN_TESTLAUF}
    export "$ANFANG_MARKE=$ARBEIT"
}

# The processes that carry the mark of this run, except this shell.
markierte_prozesse() {
    [ -n "${ANFANG_MARKE:-}" ] || return 0
    local p
    for p in /proc/[0-9]*; do
        p=${p#/proc/}
        [ "$p" = "$$" ] && continue
        grep -qszxF "$ANFANG_MARKE=$ARBEIT" "/proc/$p/environ" && echo "$p"
    done
}

# beende_markierte [MAL]: ends what is left of the marked processes. Those a
# bus started end with their bus, so it first looks up to MAL times, 50 ms
# apart (40: 2 s), whether they are gone.
beende_markierte() {
    local i reste p
    for i in $(seq "${1:-40}"); do
        reste=$(markierte_prozesse)
        [ -z "$reste" ] && break
        sleep 0.05
    done
    for p in $reste; do kill "$p" 2>/dev/null; done
}

# Runs the script's function aufraeumen on every way out, also on failure
# or interruption; then ends the buses and the display this file started and
# whatever else carries the mark of this run.
fange_ende_ab() {
    trap '_anfang_schluss' EXIT
    trap 'exit 130' INT TERM
}

_anfang_schluss() {
    # A script under set -e would otherwise end with the status of the first
    # clean-up step that finds its process gone, not with its own.
    set +e
    aufraeumen
    beende_sitzungsbus
    if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
    beende_markierte 10
}

# warte_bis TEST...: polls the test for at most 10 s.
warte_bis() {
    local i
    for i in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# The state letter of a process (R, S, Z, ...), empty once it is gone.
prozesszustand() {
    local zeile
    zeile=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    zeile=${zeile##*) } # the command name in parentheses may hold blanks
    echo "${zeile%% *}"
}

# Whether a process has ended (a zombie until waited for counts as ended).
beendet() {
    case "$(prozesszustand "$1")" in "" | Z*) return 0 ;; esac
    return 1
}

# Xvfb picks a free display itself and writes its number once it is ready;
# XVFB_PID is its process, for the clean-up. The keyboard gets a German
# layout, so that xdotool types umlauts with keys that exist: for a character
# missing from the layout it would rebind a spare key for a moment, which
# loses the shift level (Ä arrives as ä) and races with the program reading
# the keyboard map. -noreset keeps the layout when the last program between
# two paths has closed its connection.
starte_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$ARBEIT/display" \
        2>"$ARBEIT/xvfb.log" &
    XVFB_PID=$!
    if ! warte_bis test -s "$ARBEIT/display"; then
        echo "Xvfb did not start:"; cat "$ARBEIT/xvfb.log"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$ARBEIT/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    if ! setxkbmap -layout de; then
        echo "setxkbmap could not set the German layout"
        return 1
    fi
    starte_sitzungsbus
}

# The launcher of the AT-SPI accessibility bus; empty without at-spi2-core.
BUSSTARTER=""
for _anfang_kandidat in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$_anfang_kandidat" ] && BUSSTARTER=$_anfang_kandidat && break
done
unset _anfang_kandidat
BUS_PID=""
A11Y_PID=""

# Whether the session bus has an owner for the name $1.
hat_eigner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Whether the accessibility bus is up and names its address.
a11y_bus_bereit() {
    hat_eigner org.a11y.Bus &&
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | grep -q 'unix:'
}

# starte_sitzungsbus: a D-Bus session bus of this test alone, its address in
# DBUS_SESSION_BUS_ADDRESS, and on it the AT-SPI accessibility bus (its
# registry is started by that bus when the first client calls), so that no
# program of the test reaches the user's session or another test's
# programs. BUS_PID and A11Y_PID are their processes. Without dbus-daemon
# the test runs with no session bus at all; without at-spi2-core, with no
# accessibility bus. Fails only when one of them does not come up.
starte_sitzungsbus() {
    [ -z "$BUS_PID" ] || return 0
    command -v dbus-daemon >/dev/null && command -v dbus-send >/dev/null || return 0
    # The buses keep their sockets and the settings they read in a runtime
    # folder of their own: the programs' one holds only what they leave.
    mkdir -m 700 -p "$ARBEIT/buslaufzeit"
    XDG_RUNTIME_DIR="$ARBEIT/buslaufzeit" dbus-daemon --session --nofork --print-address=3 \
        3>"$ARBEIT/bus" 2>"$ARBEIT/bus.log" &
    BUS_PID=$!
    if ! warte_bis test -s "$ARBEIT/bus"; then
        echo "the session bus did not start:"; cat "$ARBEIT/bus.log"
        return 1
    fi
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$ARBEIT/bus")
    export DBUS_SESSION_BUS_ADDRESS
    [ -n "$BUSSTARTER" ] || return 0
    XDG_RUNTIME_DIR="$ARBEIT/buslaufzeit" "$BUSSTARTER" --launch-immediately \
        >"$ARBEIT/a11y.log" 2>&1 &
    A11Y_PID=$!
    if ! warte_bis a11y_bus_bereit; then
        echo "the accessibility bus did not come up within 10 s:"; cat "$ARBEIT/a11y.log"
        return 1
    fi
}

# Ends the accessibility bus and the session bus of this test.
beende_sitzungsbus() {
    local pid
    for pid in "$A11Y_PID" "$BUS_PID"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    A11Y_PID=""
    BUS_PID=""
}
