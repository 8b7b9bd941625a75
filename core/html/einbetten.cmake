# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the web page's style sheets and scripts into a header as string
# literals, so that the program carries them without registering anything
# at start-up:
#   cmake -DCSS=... -DJS=... -DKCSS=... -DKJS=... -DAUSGABE=... -P einbetten.cmake
# (KCSS and KJS: the additions of the page of several catalogues.)
set(kopf "// Generated from core/html/ by core/html/einbetten.cmake.\n#pragma once\n")
foreach(paar IN ITEMS "SeiteCss=${CSS}" "SeiteJs=${JS}" "KatalogeCss=${KCSS}"
                      "KatalogeJs=${KJS}")
  string(FIND "${paar}" "=" gleich)
  string(SUBSTRING "${paar}" 0 ${gleich} name)
  math(EXPR gleich "${gleich} + 1")
  string(SUBSTRING "${paar}" ${gleich} -1 datei)
  file(READ "${datei}" inhalt)
  string(FIND "${inhalt}" ")KALVOREN\"" stelle)
  if(NOT stelle EQUAL -1)
    message(FATAL_ERROR "the page's sources must not hold )KALVOREN\"")
  endif()
  string(APPEND kopf "\ninline constexpr char ${name}[] = R\"KALVOREN(${inhalt})KALVOREN\";\n")
endforeach()
file(WRITE "${AUSGABE}.neu" "${kopf}")
file(COPY_FILE "${AUSGABE}.neu" "${AUSGABE}" ONLY_IF_DIFFERENT)
file(REMOVE "${AUSGABE}.neu")
