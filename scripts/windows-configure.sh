#!/usr/bin/env bash
# windows-configure.sh BUILD_DIR [CMAKE_OPTION...]: installs what is missing and configures a
# 32-bit Windows build in BUILD_DIR with the MinGW toolchain, passing the options on to cmake.
# The Linux build's packages (scripts/packages/run.txt) come too: their rsvg-convert renders
# the window's icon. The Windows test, release and screenshot commands start here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
"$root/scripts/windows-install-deps.sh" run
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" "$@" >/dev/null
