#!/usr/bin/env bash
# Installs what Pelorin needs from Debian's packages, configures and builds.
#   scripts/setup.sh run    build, then start the program on the sample catalogue
#   scripts/setup.sh test   build, then run the whole test suite
#   scripts/setup.sh build  build only
# BUILD_DIR (default: build) and PELORIN_SANITIZE (address | thread) choose other builds.
set -euo pipefail

mode=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$top/build}
sanitize=${PELORIN_SANITIZE:-}

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
  libzip-dev libdeflate-dev zip unzip
  xvfb xauth fonts-liberation2 fonts-comic-neue desktop-file-utils
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
build_type=Release
[ -n "$sanitize" ] && build_type=RelWithDebInfo
cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DPELORIN_SANITIZE="$sanitize"
cmake --build "$build_dir" -j "$jobs"

case "$mode" in
  build) ;;
  run)
    exec "$build_dir/program/pelorin"
    ;;
  test)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
    ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: $0 [run|test|build]" >&2
    exit 2
    ;;
esac
