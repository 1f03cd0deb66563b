#!/usr/bin/env bash
# Runs the documentation's Makefile rule (docs/command-line.md), as the page gives it, on
# copies of the example pictures: the first make converts every picture, a second has nothing
# to do, and a changed picture is converted again on its own.
# Usage: readme_makefile_test.sh PAGE CONVERTER_DIR EXAMPLES
set -euo pipefail
page=$1
converter_dir=$(cd "$2" && pwd)
examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The page's one ```make block.
sed -n '/^```make$/,/^```$/{/^```/d; p}' "$page" >"$work/Makefile"
[ -s "$work/Makefile" ] || { echo "no \`\`\`make block in $page" >&2; exit 1; }
cp "$examples"/*.bmp "$work/"
export PATH="$converter_dir:$PATH"
cd "$work"

fail() { echo "$*" >&2; exit 1; }

make -s
for picture in *.bmp; do
  brindlewick-convert --show "${picture%.bmp}.86s" >/dev/null || fail "make did not convert $picture"
done
make -q || fail "a second make would convert again"

# One picture changed since its sprite was written: only that one is converted again.
touch -d '1 hour ago' *.86s
touch -d '2 hours ago' ./*.bmp
touch heart.bmp
remade=$(make | sed -n 's/^brindlewick-convert //p')
[ "$remade" = "heart.bmp" ] || fail "make converted '$remade', not just heart.bmp"
make -q || fail "make left a sprite out of date"
echo "the Makefile of $(basename "$page") converts new and changed pictures, and only those"
