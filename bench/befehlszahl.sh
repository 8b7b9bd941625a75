#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Instructions from exec to the first frame of the main window, counted by
# callgrind, for Kalvoren with a full catalogue (100 x 25 films), Kalvoren
# with an empty one, and the floor program leeresfenster (a main window with
# a menu bar and a label), each divided by the floor's count. A run ends at
# the return from the first QBackingStore::flush, the call that puts the
# window's first painted frame on the screen. Offscreen always; the X11
# platform too when Xvfb is there.
#
# The count repeats from run to run when nothing in the run depends on time,
# chance or where things lie in memory: the programs run with address space
# randomisation off (setarch -R), a fixed hash seed, a clock that moves one
# microsecond per reading and fixed random bytes (festeuhr.c), a fixed
# environment and folder, and the same catalogue files. Each program runs N
# times (default 3); the median is shown with the spread of the runs.
#
#   bench/befehlszahl.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-3}

for werkzeug in valgrind setarch iconv; do
    command -v "$werkzeug" >/dev/null || { echo "$werkzeug is missing (apt-get install valgrind)"; exit 1; }
done

BAU=build-bench
cmake -S . -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVOREN_TESTS=OFF \
    -DKALVOREN_BENCH=ON >/dev/null
cmake --build "$BAU" -j2 --target kalvoren leeresfenster festeuhr >/dev/null

# A fixed folder: its path is part of what the programs read and hash.
ARBEIT=$PWD/$BAU/befehlszahl
rm -rf "$ARBEIT"
mkdir -p "$ARBEIT/voll" "$ARBEIT/leer" "$ARBEIT/rand" "$ARBEIT/heim"
mkdir -m 700 "$ARBEIT/lauf"
cp "$BAU/kalvoren" "$ARBEIT/voll/"
cp "$BAU/kalvoren" "$ARBEIT/leer/"
cp "$BAU/bench/leeresfenster" "$ARBEIT/rand/"
bench/vollerkatalog.sh "$ARBEIT/voll"
: >"$ARBEIT/leer/Sender.dat"
: >"$ARBEIT/leer/Kassetten.dat"

XVFB_PID=""
LAUF_PID=""
aufraeumen() {
    if [ -n "$LAUF_PID" ]; then kill "$LAUF_PID" 2>/dev/null || true; wait "$LAUF_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
}
trap aufraeumen EXIT

# zaehle PLATTFORM PROGRAMM -> instructions to the first frame
zaehle() {
    local plattform=$1 programm=$2 dump=""
    # What a normal exit leaves: no lock, no socket; the run is killed.
    rm -f "$ARBEIT"/callgrind.* "$ARBEIT"/*/.kalvoren.lock "$ARBEIT"/lauf/*
    env -i HOME="$ARBEIT/heim" XDG_RUNTIME_DIR="$ARBEIT/lauf" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        QT_QPA_PLATFORM="$plattform" ${ANZEIGE:+DISPLAY=$ANZEIGE} QT_HASH_SEED=0 \
        DBUS_SESSION_BUS_ADDRESS=disabled: LD_PRELOAD="$PWD/$BAU/bench/festeuhr.so" \
        setarch -R valgrind --tool=callgrind --dump-after='QBackingStore::flush*' \
        --callgrind-out-file="$ARBEIT/callgrind.%p" "$programm" 2>"$ARBEIT/valgrind.log" &
    LAUF_PID=$!
    for _ in $(seq 3000); do
        dump=$(ls "$ARBEIT"/callgrind.*.1 2>/dev/null | head -n1 || true)
        [ -n "$dump" ] && grep -q '^totals:' "$dump" && break
        dump=""
        kill -0 "$LAUF_PID" 2>/dev/null || break
        sleep 0.2
    done
    kill "$LAUF_PID" 2>/dev/null || true
    wait "$LAUF_PID" 2>/dev/null || true
    LAUF_PID=""
    if [ -z "$dump" ]; then
        echo "no first frame from $programm on $plattform:" >&2
        tail -n 20 "$ARBEIT/valgrind.log" >&2
        exit 1
    fi
    awk '/^totals:/ { print $2 }' "$dump"
}

# miss PLATTFORM NAME PROGRAMM -> "median spread" of N runs
miss() {
    local i werte=()
    zaehle "$1" "$3" >/dev/null # a first run, uncounted, to fill the caches
    for i in $(seq 1 "$N"); do werte+=("$(zaehle "$1" "$3")"); printf '.' >&2; done
    [ -z "${BEFEHLSZAHL_ALLE:-}" ] || echo "$2: ${werte[*]}" >&2
    printf '%s\n' "${werte[@]}" | sort -n |
        awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)], a[NR] - a[1] }'
}

tabelle() { # PLATTFORM
    local k l r
    k=$(miss "$1" voll "$ARBEIT/voll/kalvoren")
    l=$(miss "$1" leer "$ARBEIT/leer/kalvoren")
    r=$(miss "$1" rand "$ARBEIT/rand/leeresfenster")
    echo >&2
    echo "instructions to the first frame, $1 (median of $N runs, spread):"
    awk -v k="$k" -v l="$l" -v r="$r" 'BEGIN {
        split(k, K, " "); split(l, L, " "); split(r, R, " ")
        printf "  %-34s %13s %9s %7s\n", "", "instructions", "spread", "ratio"
        printf "  %-34s %13d %9d %7.3f\n", "kalvoren, 100 x 25 films", K[1], K[2], K[1] / R[1]
        printf "  %-34s %13d %9d %7.3f\n", "kalvoren, empty catalogue", L[1], L[2], L[1] / R[1]
        printf "  %-34s %13d %9d %7.3f\n", "floor (bench/leeresfenster.cpp)", R[1], R[2], 1
    }'
}

tabelle offscreen
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$ARBEIT/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$ARBEIT/display" ] && break; sleep 0.1; done
    ANZEIGE=":$(head -n1 "$ARBEIT/display")"
    tabelle xcb
else
    echo "Xvfb is missing: no count on the X11 platform (apt-get install xvfb)"
fi
