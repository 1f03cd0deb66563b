#!/usr/bin/env bash
# The documentation's assembly example, as the page gives it (docs/forms.md): in its section
# "Using the sprite in your program", the first ```asm block is what --format=asm writes for
# the example heart, and the second, a program that includes it, assembles with GNU as for the
# Z80 and ends with the heart's sprite string.
# Usage: readme_asm_test.sh PAGE CONVERTER EXAMPLES Z80_AS Z80_OBJCOPY (skipped, exit 77,
# without the assembler).
set -euo pipefail
page=$1
converter=$2
examples=$3
as=$4
objcopy=$5
command -v "$as" >/dev/null && command -v "$objcopy" >/dev/null || { echo "no Z80 assembler"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# The Nth ```asm block of the page's section "Using the sprite in your program".
asm_block() {
  awk -v n="$1" '/^## / { section = ($0 == "## Using the sprite in your program") }
    section && /^```asm$/ { i++; inside = 1; next } /^```$/ { inside = 0 } section && inside && i == n' "$page"
}

grep -qx '## Using the sprite in your program' "$page" || fail "no section 'Using the sprite in your program' in $page"
cp "$examples/heart.bmp" "$work/"
"$converter" --format=asm "$work/heart.bmp"
"$converter" "$work/heart.bmp"
diff <(asm_block 1) "$work/heart.asm" || fail "$page: its heart.asm is not what --format=asm writes"

asm_block 2 >"$work/program.asm"
[ -s "$work/program.asm" ] || fail "no second \`\`\`asm block in $page's section on using the sprite"
(cd "$work" && "$as" -o program.o program.asm && "$objcopy" -O binary program.o program.bin)
# The string's bytes sit at 73 to 82 in heart.86s: the width, the height, 8 rows.
cmp <(tail -c 10 "$work/program.bin") <(tail -c +74 "$work/heart.86s" | head -c 10) ||
  fail "$page: the assembled program does not end with the heart's string"
echo "the assembly example of $(basename "$page") assembles and holds the heart"
