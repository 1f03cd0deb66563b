#!/usr/bin/env bash
# Waits while another package manager (apt, dpkg, automatic updates right after the first
# boot) holds the package system's locks, saying so once, for at most
# $BRINDLEWICK_LOCK_WAIT seconds (default 600). Exits 1 when they are still held then.
set -euo pipefail

# The locks apt and dpkg take, where apt's configuration says they are.
STATUS=/var/lib/dpkg/status LISTS=/var/lib/apt/lists/
eval "$(apt-config shell STATUS Dir::State::status/f LISTS Dir::State::Lists/d 2>/dev/null || true)"
admin=$(dirname "$STATUS")
locks=("$admin/lock-frontend" "$admin/lock" "${LISTS%/}/lock")

# A lock is held when /proc/locks lists its file: "... MAJOR:MINOR:INODE START END".
held() {
  local file inode
  for file in "${locks[@]}"; do
    [ -e "$file" ] || continue
    inode=$(stat -L -c %i "$file")
    grep -q ":$inode " /proc/locks 2>/dev/null && return 0
  done
  return 1
}

limit=${BRINDLEWICK_LOCK_WAIT:-600}
waited=0
while held; do
  if [ "$waited" -eq 0 ]; then
    echo "Another package manager is running (apt, dpkg or automatic updates); waiting up to $limit seconds for it to finish" >&2
  fi
  if [ "$waited" -ge "$limit" ]; then
    echo "The package manager is still busy after $limit seconds; try again when it has finished" >&2
    exit 1
  fi
  sleep 1
  waited=$((waited + 1))
done
