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
# Of those, what compiling program and tests needs: the test command installs
# the rest while it compiles.
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
                librsvg2-bin libxcb1-dev libx11-dev)

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

# missing PAKET ...: those of the packages not installed, a line each.
missing() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done | sort -u
}

apt_install() {
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "$@"
}

install_missing() {
    local fehlt
    mapfile -t fehlt < <(missing "$@")
    [ ${#fehlt[@]} -eq 0 ] && return 0
    echo "Installing: ${fehlt[*]}"
    "${sudo[@]}" apt-get update
    apt_install "${fehlt[@]}"
}

# install_while_building PAKET ...: installs what the build needs of the
# missing packages now, and starts installing the rest in the background (its
# output in a log); install_wait waits for it. Sequential where sudo would
# ask for a password again.
apt_pid="" apt_log=""
install_while_building() {
    local fehlt zuerst rest
    mapfile -t fehlt < <(missing "$@")
    [ ${#fehlt[@]} -eq 0 ] && return 0
    mapfile -t zuerst < <(missing "${build_packages[@]}")
    mapfile -t rest < <(printf '%s\n' "${fehlt[@]}" | grep -vxF -f <(printf '%s\n' "${zuerst[@]}" ""))
    "${sudo[@]}" apt-get update
    if [ ${#zuerst[@]} -gt 0 ]; then
        echo "Installing: ${zuerst[*]}"
        apt_install "${zuerst[@]}"
    fi
    [ ${#rest[@]} -eq 0 ] && return 0
    if [ ${#sudo[@]} -gt 0 ] && ! sudo -n true 2>/dev/null; then
        echo "Installing: ${rest[*]}"
        apt_install "${rest[@]}"
        return 0
    fi
    apt_log=$(mktemp "${TMPDIR:-/tmp}/kalvoren-pakete.XXXXXX")
    echo "Installing while the build runs (log: $apt_log): ${rest[*]}"
    apt_install "${rest[@]}" </dev/null >"$apt_log" 2>&1 &
    apt_pid=$!
    # A failed build still lets apt finish before the script ends.
    trap '[ -z "$apt_pid" ] || wait "$apt_pid"' EXIT
}

install_wait() {
    [ -n "$apt_pid" ] || return 0
    local pid=$apt_pid
    apt_pid=""
    if ! wait "$pid"; then
        tail -40 "$apt_log"
        echo "Installing the test packages failed (log: $apt_log)" >&2
        exit 1
    fi
    echo "Installed: $(grep -c '^Setting up' "$apt_log") packages"
    rm -f "$apt_log"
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
pakete)
    # KALVOREN_WEITERE_PAKETE: packages a caller needs besides (the CI
    # script's fuzzing, spreadsheet and package checks), installed in the
    # same apt run.
    # shellcheck disable=SC2086
    install_missing "${packages[@]}" "${test_packages[@]}" ${KALVOREN_WEITERE_PAKETE:-}
    ;;
test)
    # shellcheck disable=SC2086
    install_while_building "${packages[@]}" "${test_packages[@]}" ${KALVOREN_WEITERE_PAKETE:-}
    build -DKALVOREN_TESTS=ON
    install_wait
    # axe-core for the browser test from the npm registry, at the version and
    # integrity its lock file pins; the browser runs it, so neither node nor
    # npm is needed (tests/html/axe/hole.py).
    python3 tests/html/axe/hole.py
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
