# SPDX-FileCopyrightText: 2026 The Pelorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs at install time: the entry points at the folder's real place, the prefix, while the
# file itself goes below DESTDIR when one is given.
include("${CMAKE_CURRENT_LIST_DIR}/DesktopEntry.cmake")

get_filename_component(pelorin_folder "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(pelorin_entry "$ENV{DESTDIR}${pelorin_folder}/pelorin.desktop")
message(STATUS "Installing: ${pelorin_entry}")
pelorin_write_desktop_entry("${PELORIN_DESKTOP_TEMPLATE}" "${pelorin_folder}" "${pelorin_entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${pelorin_entry}")
