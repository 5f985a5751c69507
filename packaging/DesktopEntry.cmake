# SPDX-FileCopyrightText: 2026 The Pelorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry of a program folder: Exec and Icon point into the folder, escaped as
# desktop entries want them (a folder may hold blanks, quotes, "$" or "%").

# Exec: the whole path as one quoted argument, then the string-level escapes.
function(pelorin_desktop_exec out path)
  set(value "${path}")
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "`" "\\`" value "${value}")
  string(REPLACE "$" "\\$" value "${value}")
  set(value "\"${value}\"")
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(pelorin_desktop_string out text)
  string(REPLACE "\\" "\\\\" value "${text}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Writes the entry for the folder `folder` (its final place) to the file `file`.
function(pelorin_write_desktop_entry template folder file)
  if(folder MATCHES "[\n\r\t]")
    message(FATAL_ERROR "A desktop entry cannot name the folder \"${folder}\": it holds a line break or tab.")
  endif()
  pelorin_desktop_exec(PELORIN_EXEC "${folder}/pelorin")
  pelorin_desktop_string(PELORIN_ICON "${folder}/icons/hicolor/scalable/apps/pelorin.svg")
  configure_file("${template}" "${file}" @ONLY)
endfunction()
