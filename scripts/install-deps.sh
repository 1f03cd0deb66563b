#!/usr/bin/env bash
# install-deps.sh LIST...: installs the Debian packages of the lists given that are not
# installed yet, each once, in one apt-get call. A LIST is the name of one in scripts/packages/
# (run, test, ci, windows, bench; each file's first lines say what it is for) or a file's path.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

known=$(cd "$here/packages" && for list in *.txt; do printf '%s ' "${list%.txt}"; done)
if [ $# -eq 0 ]; then
  echo "usage: $0 LIST...  (LIST: one of ${known% } or a file's path)" >&2
  exit 2
fi
lists=()
for name in "$@"; do
  case $name in
    */* | *.txt) list=$name ;;
    *) list="$here/packages/$name.txt" ;;
  esac
  if [ ! -f "$list" ]; then
    echo "$0: no package list '$name' (the lists: ${known% }, or a file's path)" >&2
    exit 2
  fi
  lists+=("$list")
done

missing=()
declare -A seen=()
for list in "${lists[@]}"; do
  while read -r pkg; do
    pkg=${pkg%%#*}
    pkg=${pkg//[[:space:]]/}
    [ -n "$pkg" ] || continue
    [ -z "${seen[$pkg]:-}" ] || continue
    seen[$pkg]=1
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done <"$list"
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo resets the environment: hand the front end over explicitly.
  if command -v sudo >/dev/null; then sudo=(sudo DEBIAN_FRONTEND=noninteractive); else
    echo "Please install as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
# Right after a system's first boot its automatic updates hold the package locks for a while:
# wait for them rather than fail, and let apt-get wait too should another start meanwhile.
"$here/wait-for-dpkg-lock.sh"
wait_lock=(-o "DPkg::Lock::Timeout=${BRINDLEWICK_LOCK_WAIT:-600}")
"${sudo[@]}" apt-get "${wait_lock[@]}" update -qq
"$here/wait-for-dpkg-lock.sh"
"${sudo[@]}" apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
