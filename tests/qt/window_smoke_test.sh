#!/usr/bin/env bash
# Starts the real window program on a virtual X display and waits for its window, captioned
# "Brindlewick" and 353 x 256 pixels, to appear; first checks that without a display it says
# so and exits 1. Usage: window_smoke_test.sh PROGRAM
set -euo pipefail
program=$1

# Without a display the program says so and ends, rather than crash in the toolkit.
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1) || status=$?
if [ "$status" -ne 1 ] || [[ "$message" != *"no display to show the window on"* ]]; then
  echo "without a display: exit $status, said: $message" >&2
  exit 1
fi
# shellcheck disable=SC2016  # expanded by the inner shell
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  unset QT_QPA_PLATFORM
  "$1" &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  for _ in $(seq 300); do
    if xwininfo -root -tree | grep -Eq "\"Brindlewick\": \(.*\) +353x256"; then
      echo "window \"Brindlewick\" is up"
      exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window appeared" >&2; exit 1; }
    sleep 0.1
  done
  echo "no window \"Brindlewick\" within 30 seconds" >&2
  exit 1' smoke "$program"
