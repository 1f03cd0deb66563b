#!/usr/bin/env bash
# scripts/install-deps.sh while another package manager holds dpkg's lock: it must say that it
# waits, call apt-get only once the lock is free, and let apt-get wait as well. apt-config,
# dpkg-query, apt-get and sudo are stand-ins on PATH, and the lock is a file of this test's
# own, so the real package system is never touched.
set -euo pipefail
script=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/dpkg" "$tmp/lists"
touch "$tmp/dpkg/lock-frontend"

cat >"$tmp/bin/apt-config" <<END
#!/bin/sh
echo "STATUS='$tmp/dpkg/status'"
echo "LISTS='$tmp/lists/'"
END
cat >"$tmp/bin/dpkg-query" <<'END'
#!/bin/sh
exit 1
END
cat >"$tmp/bin/apt-get" <<END
#!/bin/sh
if flock -n "$tmp/dpkg/lock-frontend" true; then state=free; else state=held; fi
echo "\$* (lock \$state)" >>"$tmp/apt-get.log"
END
cat >"$tmp/bin/sudo" <<'END'
#!/bin/sh
while [ $# -gt 0 ] && [ "${1#*=}" != "$1" ]; do export "$1"; shift; done
exec "$@"
END
chmod +x "$tmp/bin/"*
echo "some-package" >"$tmp/packages.txt"

# Another package manager holds the lock for two seconds.
flock "$tmp/dpkg/lock-frontend" -c "touch '$tmp/locked'; sleep 2" &
holder=$!
while [ ! -e "$tmp/locked" ]; do sleep 0.1; done

PATH="$tmp/bin:$PATH" BRINDLEWICK_LOCK_WAIT=60 "$script" "$tmp/packages.txt" 2>"$tmp/stderr"
wait "$holder"

fail() { echo "FAIL: $*" >&2; cat "$tmp/stderr" "$tmp/apt-get.log" >&2; exit 1; }
grep -q "Another package manager is running" "$tmp/stderr" || fail "no line says that it waits"
[ "$(grep -c "lock free" "$tmp/apt-get.log")" -eq 2 ] || fail "apt-get ran while the lock was held"
grep -q "DPkg::Lock::Timeout=60 install" "$tmp/apt-get.log" || fail "apt-get install does not wait for the lock"
echo "waited for the lock, then installed"
