#!/usr/bin/env bash
# windows-install-deps.sh [LIST...]: installs what the Windows build and its tests need: the
# packages of scripts/packages/windows.txt (wine32 comes from the i386 architecture, added here
# when missing), together with those of the further lists given (as scripts/install-deps.sh
# takes them) in the same apt-get call, and the Japanese locale that Wine's two-byte code page
# test runs under.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture (for wine32)" >&2
  "$here/wait-for-dpkg-lock.sh"
  "${sudo[@]}" dpkg --add-architecture i386
fi
"$here/install-deps.sh" windows "$@"

# Wine takes its ANSI code page from the locale, and names files through it, so the locale
# must exist, not only be named.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  echo "Generating the locale ja_JP.UTF-8" >&2
  "${sudo[@]}" localedef -i ja_JP -c -f UTF-8 -A /usr/share/locale/locale.alias ja_JP.UTF-8
fi
