#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and exit of Kalvoren with a full catalogue, compared with the floor
# program leeresfenster (a main window with a menu bar and a label), on an X
# display of its own (Xvfb):
#   start: launch until the main window is mapped;
#   ende:  Alt+E ("&Ende"; the floor program has the same menu) until the
#          process has ended (Kalvoren writes both files first).
# The two programs run interleaved, N rounds each; the medians and their
# ratios are printed.
#
#   bench/startzeit.sh [N]      (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-15}
WARTEN_MS=400 # after mapping, so the start-up timer has run before Alt+E

for werkzeug in Xvfb iconv; do
    command -v "$werkzeug" >/dev/null || { echo "$werkzeug is missing (apt-get install xvfb)"; exit 1; }
done

BAU=build-bench
cmake -S . -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVOREN_TESTS=OFF \
    -DKALVOREN_BENCH=ON >/dev/null
cmake --build "$BAU" -j2 --target kalvoren leeresfenster fenstermessung >/dev/null

ARBEIT=$(mktemp -d)
XVFB_PID=""
aufraeumen() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$ARBEIT"
}
trap aufraeumen EXIT

mkdir -p "$ARBEIT/kalvoren" "$ARBEIT/leer"
cp "$BAU/kalvoren" "$ARBEIT/kalvoren/"
cp "$BAU/bench/leeresfenster" "$ARBEIT/leer/"
bench/vollerkatalog.sh "$ARBEIT/kalvoren"
cp "$ARBEIT/kalvoren/Sender.dat" "$ARBEIT/sender.soll"
cp "$ARBEIT/kalvoren/Kassetten.dat" "$ARBEIT/kassetten.soll"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ARBEIT/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$ARBEIT/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$ARBEIT/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

messe() { # TITEL PROGRAMM -> "start ende" in ms
    "$BAU/bench/fenstermessung" "$1" "$WARTEN_MS" "$2" 2>/dev/null
}

# One run of each first, so that both start from a warm file cache.
messe Kalvoren "$ARBEIT/kalvoren/kalvoren" >/dev/null
messe "Leeres Fenster" "$ARBEIT/leer/leeresfenster" >/dev/null

: >"$ARBEIT/k" && : >"$ARBEIT/l"
for i in $(seq 1 "$N"); do
    messe Kalvoren "$ARBEIT/kalvoren/kalvoren" >>"$ARBEIT/k"
    messe "Leeres Fenster" "$ARBEIT/leer/leeresfenster" >>"$ARBEIT/l"
    printf '.'
done
echo

# The catalogue must have survived all those starts and exits unchanged.
cmp -s "$ARBEIT/kalvoren/Sender.dat" "$ARBEIT/sender.soll" &&
    cmp -s "$ARBEIT/kalvoren/Kassetten.dat" "$ARBEIT/kassetten.soll" ||
    { echo "the data files changed"; exit 1; }

median() { # column file
    cut -d' ' -f"$1" "$2" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
ks=$(median 1 "$ARBEIT/k"); ke=$(median 2 "$ARBEIT/k")
ls=$(median 1 "$ARBEIT/l"); le=$(median 2 "$ARBEIT/l")
printf '%-28s %10s %10s\n' "median of $N runs (ms)" "start" "ende"
printf '%-28s %10.1f %10.1f\n' "kalvoren (100 x 25 films)" "$ks" "$ke"
printf '%-28s %10.1f %10.1f\n' "floor (leeresfenster)" "$ls" "$le"
awk -v ks="$ks" -v ke="$ke" -v ls="$ls" -v le="$le" 'BEGIN { printf "%-28s %10.2f %10.2f\n", "ratio", ks / ls, ke / le }'
