# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after it has installed into its staging folder and before it
# packs: what a Debian package has beyond "cmake --install". The manual page
# is compressed (man finds it either way; Debian wants it compressed), and
# the copyright file and the compressed changelog go to
# /usr/share/doc/kalvoren. gzip -n leaves out the time stamp, so the same
# sources give the same package.
set(wurzel "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${wurzel}/bin/kalvoren")
  message(FATAL_ERROR "kalvoren is missing from the staging folder ${wurzel}")
endif()

set(doku "${wurzel}/share/doc/kalvoren")
file(MAKE_DIRECTORY "${doku}")
file(COPY_FILE "${CPACK_KALVOREN_PAKETORDNER}/copyright" "${doku}/copyright")
file(COPY_FILE "${CPACK_KALVOREN_PAKETORDNER}/changelog" "${doku}/changelog")
foreach(datei "${doku}/changelog" "${wurzel}/share/man/man1/kalvoren.1")
  execute_process(COMMAND gzip -9nf "${datei}" RESULT_VARIABLE ergebnis)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "gzip ${datei} failed")
  endif()
endforeach()
file(CHMOD "${doku}" DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD "${doku}/copyright" "${doku}/changelog.gz" "${wurzel}/share/man/man1/kalvoren.1.gz"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
