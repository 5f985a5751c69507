# SPDX-FileCopyrightText: 2026 The Pelorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs first at install time. The program keeps everything in one folder, its own texts
# (MyCheat/) included, so installing into a prefix shared with other programs would spread
# pelorin, Cheat.db, MyCheat/ and LINE/ among their files, where the user cannot save.
# --prefix / comes here as an empty prefix.
set(pelorin_prefix "${CMAKE_INSTALL_PREFIX}")
if(pelorin_prefix STREQUAL "")
  set(pelorin_prefix /)
endif()
get_filename_component(pelorin_prefix "${pelorin_prefix}" ABSOLUTE)
string(REGEX REPLACE "(.)/+$" "\\1" pelorin_prefix "${pelorin_prefix}")
set(pelorin_shared_prefixes
  / /bin /boot /etc /home /lib /lib64 /media /mnt /opt /root /sbin /srv /tmp /var
  /usr /usr/bin /usr/games /usr/lib /usr/lib64 /usr/sbin /usr/share
  /usr/local /usr/local/bin /usr/local/games /usr/local/lib /usr/local/sbin /usr/local/share)
if(DEFINED ENV{HOME})
  get_filename_component(pelorin_home "$ENV{HOME}" ABSOLUTE)
  list(APPEND pelorin_shared_prefixes "${pelorin_home}")
endif()
list(FIND pelorin_shared_prefixes "${pelorin_prefix}" pelorin_shared)
if(pelorin_shared GREATER -1)
  message(FATAL_ERROR
    "Pelorin installs as one program folder (pelorin, Cheat.db, MyCheat/, LINE/ ...) and does not "
    "spread it over ${pelorin_prefix}.\n"
    "  Pass --prefix with a folder of its own that you own, for example:\n"
    "  cmake --install build --prefix ~/Applications/Pelorin")
endif()
