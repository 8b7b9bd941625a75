# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the web page's style sheet and script into a header as string
# literals, so that the program carries them without registering anything
# at start-up:  cmake -DCSS=... -DJS=... -DAUSGABE=... -P einbetten.cmake
file(READ "${CSS}" css)
file(READ "${JS}" js)
foreach(inhalt IN ITEMS "${css}" "${js}")
  string(FIND "${inhalt}" ")KALVOREN\"" stelle)
  if(NOT stelle EQUAL -1)
    message(FATAL_ERROR "the page's sources must not hold )KALVOREN\"")
  endif()
endforeach()
file(WRITE "${AUSGABE}.neu"
  "// Generated from core/html/ by core/html/einbetten.cmake.\n#pragma once\n\n"
  "inline constexpr char SeiteCss[] = R\"KALVOREN(${css})KALVOREN\";\n\n"
  "inline constexpr char SeiteJs[] = R\"KALVOREN(${js})KALVOREN\";\n")
file(COPY_FILE "${AUSGABE}.neu" "${AUSGABE}" ONLY_IF_DIFFERENT)
file(REMOVE "${AUSGABE}.neu")
