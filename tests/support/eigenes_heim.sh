#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with a home, XDG folders of settings, data, cache and
# state, a runtime folder and no session bus of its own, all in a temporary
# folder removed afterwards, so that tests running at the same time never
# share remembered settings, a catalogue in the data folder or a lock, and
# none reaches the user's. ctest starts every GoogleTest case through it.
#
#   eigenes_heim.sh PROGRAMM [ARGUMENT ...]
set -u
ordner=$(mktemp -d) || exit 1
trap 'rm -rf "$ordner"' EXIT
mkdir -m 700 "$ordner/laufzeit"
export XDG_RUNTIME_DIR="$ordner/laufzeit"
export HOME="$ordner/zuhause"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
"$@"
