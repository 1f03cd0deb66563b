#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/debian-packages.txt that are not installed yet.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list="${1:-$here/debian-packages.txt}"

missing=()
while read -r pkg; do
  pkg=${pkg%%#*}
  pkg=${pkg//[[:space:]]/}
  [ -n "$pkg" ] || continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done <"$list"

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
