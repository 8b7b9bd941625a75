#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# "Aufnahme zerlegen" with its defaults (streams copied, the key frames read
# around each cut first) on a 10-minute 640 × 480 test recording (H.264 with
# a key frame every 10 s, AAC; the test picture with the grain of a tape, at
# about 5 Mbit/s as a capture card or a DVD recorder writes a VHS tape;
# RAUSCHEN 0 gives the clean picture, 60 MB in all, where ffmpeg's start and
# the files' headers weigh more), cut into 5 films of 2 minutes, against one
# `ffmpeg -c copy` of the whole file and against `cp`; each followed by
# `sync`, so that all three have written their bytes. The three run
# interleaved, N rounds each; the medians and the ratios are printed, for
# the whole cut (the program started, the length and the key frames read,
# the films written) and for the part after "Zerlegen" (the films written
# and synced; the dialog has read the rest while the plan was shown).
#
# The films are copied by as many ffmpeg side by side as the program would
# run for the recording (two, unless the machine has one core or the disk
# calls itself spinning, as a virtual machine's often does, and the
# recording is not in the page cache; here it has just been made), or by
# LAEUFE.
#
#   bench/zerlegen.sh [N] [BAUORDNER] [RAUSCHEN] [LAEUFE]   (default 5, build-bench, 10, the program's choice)
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-5}
BAU=${2:-build-bench}
RAUSCHEN=${3:-10}
LAEUFE=${4:-}

for werkzeug in ffmpeg ffprobe; do
    command -v "$werkzeug" >/dev/null || { echo "$werkzeug is missing (apt-get install ffmpeg)"; exit 1; }
done
if [ ! -x "$BAU/bench/bench_zerlegen" ]; then
    cmake -S . -B "$BAU" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVOREN_BENCH=ON >/dev/null
    cmake --build "$BAU" -j2 --target bench_zerlegen >/dev/null
fi

ARBEIT=$(mktemp -d "${TMPDIR:-/var/tmp}/zerlegen.XXXXXX")
trap 'rm -rf "$ARBEIT"' EXIT
BAND="$ARBEIT/band.mkv"
bild=()
[ "$RAUSCHEN" -gt 0 ] && bild=(-vf "noise=alls=$RAUSCHEN:allf=t")
ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc2=s=640x480:r=25:d=600 \
    -f lavfi -i sine=f=440:r=48000:d=600 "${bild[@]}" -c:v libx264 -preset veryfast -g 250 \
    -pix_fmt yuv420p -c:a aac "$BAND"
echo "recording: $(du -h "$BAND" | cut -f1), $(ffprobe -v error -show_entries format=duration:format=bit_rate \
    -of default=noprint_wrappers=1 "$BAND" | tr '\n' ' ')"

ms() { date +%s%3N; }
zerlegen=() schneiden=() kopie=() cp_sync=()
for runde in $(seq "$N"); do
    rm -rf "$ARBEIT/aus" && mkdir "$ARBEIT/aus"
    a=$(ms)
    "$BAU/bench/bench_zerlegen" "$BAND" "$ARBEIT/aus" 5 2 $LAEUFE >"$ARBEIT/zerlegen.txt"
    b=$(ms)
    sync
    zerlegen+=($(($(ms) - a)))
    schneiden+=($(($(awk '$1 == "schneiden_ms" { print $2 }' "$ARBEIT/zerlegen.txt") + $(ms) - b)))
    [ "$(ls "$ARBEIT/aus" | wc -l)" -eq 5 ] || { echo "not 5 films"; exit 1; }

    rm -rf "$ARBEIT/aus" && mkdir "$ARBEIT/aus"
    a=$(ms)
    ffmpeg -nostdin -loglevel error -y -i "$BAND" -map 0 -c copy "$ARBEIT/aus/ganz.mkv"
    sync
    kopie+=($(($(ms) - a)))

    rm -rf "$ARBEIT/aus" && mkdir "$ARBEIT/aus"
    a=$(ms)
    cp "$BAND" "$ARBEIT/aus/band.mkv"
    sync
    cp_sync+=($(($(ms) - a)))
    echo "round $runde: cut ${zerlegen[-1]} ms ($(tr '\n' ' ' <"$ARBEIT/zerlegen.txt")), after Zerlegen ${schneiden[-1]} ms, ffmpeg -c copy ${kopie[-1]} ms, cp + sync ${cp_sync[-1]} ms"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
mz=$(median "${zerlegen[@]}") ms_=$(median "${schneiden[@]}") mk=$(median "${kopie[@]}") mc=$(median "${cp_sync[@]}")
echo "medians of $N: cut $mz ms, after Zerlegen $ms_ ms, ffmpeg -c copy $mk ms, cp + sync $mc ms"
awk -v z="$mz" -v s="$ms_" -v k="$mk" -v c="$mc" \
    'BEGIN { printf "after Zerlegen / ffmpeg -c copy = %.2f (goal at most 1.10), whole cut / ffmpeg -c copy = %.2f, whole cut / cp + sync = %.2f\n", s / k, z / k, z / c }'
