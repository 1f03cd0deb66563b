#!/usr/bin/env bash
# Installs what is missing, builds Brindlewick and runs it: converts the example pictures
# (copied into the build folder, so the checkout stays clean) and shows the first sprite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
mkdir -p "$build/examples"
cp "$root"/examples/*.bmp "$build/examples/"
"$build/cli/brindlewick-convert" "$build"/examples/*.bmp
first=$(ls "$build"/examples/*.86s | head -n 1)
echo "Converted $(ls "$build"/examples/*.86s | wc -l) pictures in $build/examples; the first one:"
"$build/cli/brindlewick-convert" --show "$first"
