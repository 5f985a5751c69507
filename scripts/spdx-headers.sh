#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Pelorin developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the SPDX header (licence and copyright) on every tracked source file that has none yet,
# then checks the whole tree with reuse lint. Files that cannot carry a header (the sample
# catalogue, pictures, the fuzz corpus, JSON) are covered by .reuse/dep5 and left alone.
# Run it again after adding files; files that have a header are skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
# shellcheck source=scripts/packages.sh
. scripts/packages.sh
pel_require_packages reuse

header=(--copyright="The Pelorin developers" --year=2026 --license=GPL-3.0-or-later --skip-existing)

# Tracked files less what .reuse/dep5 covers and the licence texts themselves.
files() {
  git ls-files -z | grep -zvE '^(data/catalogue/|fuzz/corpus/|fuzz/regressions/|LICENSES/|LICENSE$|\.reuse/)|\.(png|svg|json)$|^packaging/(README\.txt|pelorin\.desktop\.in)$'
}

# Comment styles reuse does not know from the name: "#" lines (after a shebang, if any) and XML.
hash_style='^(\.ci/run|\.clang-format|\.clang-tidy)$|\.(sh\.in|supp|dict)$'
files | grep -zE "$hash_style" | xargs -0r reuse annotate "${header[@]}" --style=python
files | grep -zE '\.qrc$' | xargs -0r reuse annotate "${header[@]}" --style=html
# The rest by their names; whatever is left without a header, reuse lint names below.
files | grep -zvE "$hash_style|\.qrc$" | xargs -0r reuse annotate "${header[@]}" --skip-unrecognised
reuse lint
