#!/usr/bin/env bash
# Every frame of animated GIFs written by ImageMagick, each disposal among them, against the
# frames ImageMagick itself composes (-coalesce): --frames must give the very pictures a viewer
# shows. Skipped (77) when ImageMagick is not installed.
# Usage: animation_frames_test.sh CONVERTER
set -euo pipefail
converter=$1
magick=/usr/bin/convert
[ -x "$magick" ] || { echo "ImageMagick is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# A 12 x 4 screen (its sprites 16 wide). Each frame: its disposal, its place, its picture.
"$magick" -dispose None -size 12x4 xc:white \
  -dispose Background -page +1+1 -size 3x2 xc:black \
  -dispose Previous -page +6+0 -size 2x4 xc:black \
  -dispose None -page +0+0 \( -size 12x4 xc:none -fill black -draw "point 5,3" \) \
  -dispose Background -page +9+2 -size 2x2 xc:black \
  -dispose None -page +8+0 -size 4x1 xc:black \
  "$work/disposals.gif"
# The same moves as ImageMagick optimises them for size: frames cut to what changes, and
# transparent pixels where nothing does.
"$magick" "$work/disposals.gif" -coalesce -layers Optimize "$work/optimised.gif"

for gif in disposals optimised; do
  # ImageMagick's frames as our text drawing: '#' black, '.' white or transparent, each row
  # padded to the sprite's 16 pixels.
  expected=$("$magick" "$work/$gif.gif" -coalesce -background white -alpha remove -threshold 50% \
    -compress none "$work/$gif-%d.pbm" && for f in $(ls "$work/$gif"-*.pbm | sort -t- -k2 -n); do
      tail -n +3 "$f" | tr -d ' \n' | fold -w 12 | tr '01' '.#' | sed 's/$/..../'
      echo
    done | sed '/^$/d')
  "$converter" --frames "$work/$gif.gif" || fail "$gif.gif was not converted"
  actual=$("$converter" --show "$work/$gif.86g" | grep -v ' x ')
  [ "$actual" = "$expected" ] || fail "$gif.gif: our frames differ from ImageMagick's:
$(diff <(echo "$expected") <(echo "$actual"))"
  frames=$("$converter" --show "$work/$gif.86g" | grep -c ' x ')
  echo "$gif.gif: $frames frames, as ImageMagick composes them"
done
