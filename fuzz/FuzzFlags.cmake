# SPDX-FileCopyrightText: 2026 The Pelorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The fuzz build: libFuzzer coverage with AddressSanitizer and UndefinedBehaviorSanitizer on
# every target, so the catalogue code it drives is instrumented too. Only clang has libFuzzer.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "PELORIN_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()
if(NOT PELORIN_SANITIZE STREQUAL "")
  message(FATAL_ERROR "PELORIN_FUZZ brings its own sanitizers; leave PELORIN_SANITIZE empty")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)
