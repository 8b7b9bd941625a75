#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kalvoren and starts it, or builds it and runs every test.
#   ./kalvoren.sh start   install what is missing, build, start build/kalvoren
#   ./kalvoren.sh test    install what is missing, build, run all tests
#   ./kalvoren.sh bench   install what is missing, count the instructions of a
#                         start (bench/befehlszahl.sh; bench/README.md has more)
#   ./kalvoren.sh pakete  install what the tests need and nothing else (the
#                         CI script's first step)
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          fonts-dejavu-core librsvg2-bin libxcb1-dev qt6-translations-l10n qt6-wayland
          ffmpeg)
test_packages=(xvfb xauth xdotool x11-utils x11-xkb-utils libx11-dev openbox weston
               dbus at-spi2-core python3 python3-gi gir1.2-atspi-2.0
               poppler-utils ffmpeg fonts-noto-core
               chromium chromium-driver python3-selenium
               qt6-gtk-platformtheme fonts-cantarell)
bench_packages=(valgrind libbenchmark-dev libx11-dev xvfb)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Optimised as released, with line tables for a backtrace (-g1: a fifth less
# to compile than full debugging information; a Debug build has that).
build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null
    cmake --build build
}

case "${1:-}" in
start)
    install_missing "${packages[@]}"
    build -DKALVOREN_TESTS=OFF
    exec ./build/kalvoren
    ;;
pakete | test)
    # KALVOREN_WEITERE_PAKETE: packages a caller needs besides (the CI
    # script's fuzzing, spreadsheet and package checks), installed in the
    # same apt run.
    # shellcheck disable=SC2086
    install_missing "${packages[@]}" "${test_packages[@]}" ${KALVOREN_WEITERE_PAKETE:-}
    [ "$1" = pakete ] && exit 0
    # axe-core for the browser test from the npm registry, at the version and
    # integrity its lock file pins; the browser runs it, so neither node nor
    # npm is needed (tests/html/axe/hole.py).
    python3 tests/html/axe/hole.py
    build -DKALVOREN_TESTS=ON
    # As many tests at a time as the machine has cores: every test keeps to
    # folders, a display and buses of its own (tests/support/anfang.sh).
    ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
    ;;
bench)
    install_missing "${packages[@]}" "${bench_packages[@]}"
    exec bench/befehlszahl.sh
    ;;
*)
    echo "usage: $0 start|test|bench|pakete" >&2
    exit 2
    ;;
esac
