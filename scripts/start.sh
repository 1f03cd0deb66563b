#!/usr/bin/env bash
# Installs what is missing, builds Brindlewick and starts its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Brindlewick is built ($build/brindlewick), but there is no display to show its window on." >&2
  echo "Run this from a desktop session, or on a virtual display: xvfb-run -a scripts/start.sh" >&2
  exit 1
fi
exec "$build/brindlewick"
