#!/usr/bin/env bash
# Installs what is missing, builds Brindlewick for release (without its tests) in
# build-package/ (or $BUILD_DIR) and makes its Debian package there:
# build-package/brindlewick_VERSION_ARCH.deb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build-package}"
# cpack computes the dependencies with dpkg-dev and file, which come with the tests' packages.
"$root/scripts/install-deps.sh" run test
BUILD_DIR="$build" BUILD_TYPE=Release "$root/scripts/build.sh" -DBRINDLEWICK_BUILD_TESTS=OFF >/dev/null
rm -f "$build"/brindlewick_*.deb
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build" >"$build/cpack.log" 2>&1; then
  cat "$build/cpack.log" >&2
  exit 1
fi
rm -rf "$build/_CPack_Packages"
echo "Made $(ls "$build"/brindlewick_*.deb)"
