# SPDX-FileCopyrightText: 2026 Die Kalvoren-Entwickler
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by "cpack -G DEB" in a build folder:
# kalvoren_<version>_<arch>.deb with everything "cmake --install" puts under
# /usr, the program stripped, and the files Debian wants beside it (see
# debian_dateien.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvoren)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kalvoren maintainers <maintainers@users.noreply.c-seed-9de9bddd.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of recorded video cassettes")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Every folder and file readable by all, whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis line comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kalvoren keeps a catalogue of recorded video cassettes: the TV stations
recorded from, the cassettes, and the films recorded one after another on
each cassette, with the start time of every film computed from the
cassette's start time and the lengths of the films before it.
.
The program and its texts are in German. Each user's catalogue is kept in
two plain text files under ~/.local/share/kalvoren.")
# The Qt libraries the program links are found by dpkg-shlibdeps. The
# platform plugin that draws its windows is loaded at run time, where
# dpkg-shlibdeps cannot see it: without it no window opens. Qt's German
# translation gives Qt's own texts (context menus, file dialogs, buttons)
# in the program's language. In a Wayland session the program runs on
# Wayland itself with Qt's Wayland platform, else through XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, ffmpeg")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_dateien.cmake)
set(CPACK_KALVOREN_PAKETORDNER ${CMAKE_CURRENT_LIST_DIR})

include(CPack)
