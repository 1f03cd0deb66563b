#!/usr/bin/env bash
# Installs what is missing of what builds and runs Brindlewick (scripts/packages/run.txt: no
# test, fuzzing or cross-building tools), builds it without its tests and starts its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" -DBRINDLEWICK_BUILD_TESTS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Brindlewick is built ($build/brindlewick), but there is no display to show its window on." >&2
  echo "Run this from a desktop session, or on a virtual display: xvfb-run -a scripts/start.sh" >&2
  exit 1
fi
exec "$build/brindlewick"
