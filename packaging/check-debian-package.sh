#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what it holds: exactly the
# expected files with their modes, metainfo that finds its desktop entry there, an entry
# whose program and icon are there, and dependencies computed from the programs.
# Usage: check-debian-package.sh CPACK_CONFIG
set -euo pipefail
config=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
debs=("$out"/brindlewick_*.deb)
[ -f "${debs[0]}" ] || { echo "cpack made no brindlewick_*.deb" >&2; exit 1; }
deb=${debs[0]}

id=net.brindlewick.Brindlewick
expected=$(sort <<EOF_LIST
-rwxr-xr-x ./usr/bin/brindlewick
-rwxr-xr-x ./usr/bin/brindlewick-convert
-rw-r--r-- ./usr/share/applications/$id.desktop
-rw-r--r-- ./usr/share/doc/brindlewick/copyright
-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/16x16/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- ./usr/share/man/man1/brindlewick-convert.1.gz
-rw-r--r-- ./usr/share/man/man1/brindlewick.1.gz
-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml
EOF_LIST
)
# Every entry but the folders, as its mode and its path.
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $1, $6}' | sort)
if [ "$expected" != "$actual" ]; then
  echo "the package's files differ from the expected (<) ones (>):" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi

# The metainfo, checked together with the desktop entry and the icon as the package installs
# them.
dpkg-deb -x "$deb" "$out/tree"
appstreamcli validate-tree --no-net --strict "$out/tree" >"$out/validate.log" 2>&1 || { cat "$out/validate.log" >&2; exit 1; }
# The desktop entry starts a program of the package and shows an icon of it.
entry="$out/tree/usr/share/applications/$id.desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$out/tree/usr/bin/$exec_name" ] || { echo "Exec=$exec_name is not a program of the package" >&2; exit 1; }
[ -f "$out/tree/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || { echo "Icon=$icon_name is not an icon of the package" >&2; exit 1; }

# Computed dependencies name at least the C library and Qt's widgets.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6; do
  if ! grep -Eq "(^|, )$library( |,|$)" <<<"$depends"; then
    echo "Depends lacks $library: $depends" >&2
    exit 1
  fi
done
echo "$(basename "$deb"): the expected files; Depends: $depends"
