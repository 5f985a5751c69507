#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every C++ file of the tree is laid out as .clang-format says; exits non-zero and
# names the places when one is not.
#   scripts/check-format.sh         check only
#   scripts/check-format.sh --fix   rewrite the files in place
set -euo pipefail

cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format "${mode[@]}"
