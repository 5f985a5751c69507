#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs clang-tidy with the checks in .clang-tidy over every source file of the program, the
# tests, the benchmark, the catalogue builder and the fuzz code; exits non-zero on a finding.
#   scripts/check-tidy.sh [build folder]   default: build (configured with compile commands)
# The build folder must have been built once, so that the generated sources exist.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$top/build}
jobs=${JOBS:-$(nproc)}

cmake -S "$top" -B "$build_dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
run-clang-tidy -quiet -j "$jobs" -p "$build_dir" "^$top/(src|tests|bench|builder|fuzz|packaging)/.*\.cpp$"
