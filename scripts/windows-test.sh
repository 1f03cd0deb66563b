#!/usr/bin/env bash
# Installs what is missing and cross-builds Brindlewick for 32-bit Windows in build-win32/ (or
# $WIN_BUILD_DIR). Then, under Wine, in a throwaway Wine prefix with no display: converts the
# example pictures with the Windows converter into every form and back to PNG pictures, compares
# its files byte for byte with the Linux converter's, and runs the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${WIN_BUILD_DIR:-$root/build-win32}"
"$root/scripts/windows-install-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build "$build" --parallel "$(nproc)"
convert_exe="$build/cli/brindlewick-convert.exe"

# Each program must run alone, needing no DLL but the system's.
for exe in "$convert_exe" "$build/tests/convert_tests.exe"; do
  if i686-w64-mingw32-objdump -p "$exe" | grep -iE 'DLL Name: *(libstdc|libgcc|libwinpthread)'; then
    echo "$exe is not linked statically" >&2
    exit 1
  fi
done

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/brindlewick-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="  # no .NET or HTML engine asked for
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
echo "Starting Wine in $WINEPREFIX" >&2
wineboot --init >/dev/null 2>&1

# The same pictures through both converters. Linux's comes from the README's build.
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
linux_convert="${BUILD_DIR:-$root/build}/cli/brindlewick-convert"
compare="$build/examples-compared"
rm -rf "$compare"
# Every form, each into a folder of its own, since the .86s form and --to-png share the names.
count=0
for form in 86s asm hex 86i; do
  mkdir -p "$compare/windows/$form" "$compare/linux/$form"
  cp "$root"/examples/*.bmp "$compare/windows/$form/"
  cp "$root"/examples/*.bmp "$compare/linux/$form/"
  (cd "$compare/windows/$form" && wine "$convert_exe" --format=$form ./*.bmp)
  (cd "$compare/linux/$form" && "$linux_convert" --format=$form ./*.bmp)
  for linux_file in "$compare/linux/$form"/*."$form"; do
    cmp "$linux_file" "$compare/windows/$form/$(basename "$linux_file")"
    count=$((count + 1))
  done
done
# And back to pictures, from the Linux converter's calculator files.
for calc_file in "$compare"/linux/86s/*.86s "$compare"/linux/86i/*.86i; do
  wine "$convert_exe" --to-png -o "$calc_file.windows.png" "$calc_file"
  "$linux_convert" --to-png "$calc_file"
  cmp "$calc_file.png" "$calc_file.windows.png"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no example was converted" >&2; exit 1; }
echo "The Windows converter wrote the same $count files, in every form, as the Linux one."

(cd "$build" && ctest --output-on-failure)
