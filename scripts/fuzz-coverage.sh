#!/usr/bin/env bash
# Measures which source lines of the conversion the fuzz corpus reaches: builds the fuzz targets
# with source coverage (preset "fuzz-coverage"), runs every input of the corpus once through
# each target and reports the lines reached, convert/decode/bmp_reader.cpp first.
#
# The corpus is what scripts/fuzz.sh left in build-fuzz/corpus/TARGET, our seeds, and the public
# BMP corpus when present (read in place).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz-coverage"
suite="${BRINDLEWICK_BMPSUITE:-$root/../shared/bmpsuite}"
targets=(fuzz_bmp_reader fuzz_png_reader fuzz_gif_reader fuzz_conversion fuzz_groups fuzz_calc_file_reader)

"$root/scripts/install-deps.sh" run ci
cmake --preset fuzz-coverage -S "$root" >/dev/null
cmake --build --preset fuzz-coverage --parallel "$(nproc)" >/dev/null

rm -rf "$build/seeds" "$build/profiles" && mkdir -p "$build/profiles"
LLVM_PROFILE_FILE="$build/make_fuzz_seeds.profraw" "$build/fuzz/make_fuzz_seeds" "$build/seeds" >/dev/null
inputs=("$build/seeds")
for folder in g q b; do
  [ -d "$suite/$folder" ] && inputs+=("$suite/$folder")
done

objects=()
for target in "${targets[@]}"; do
  corpus="$root/build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  count=$(find "$corpus" "${inputs[@]}" -type f | wc -l)
  echo "$target: $count inputs ($(find "$corpus" -type f | wc -l) from its fuzzing corpus)"
  LLVM_PROFILE_FILE="$build/profiles/$target.profraw" ASAN_OPTIONS=quarantine_size_mb=16 \
    "$build/fuzz/$target" -runs=0 -rss_limit_mb=256 -timeout=2 -max_len=65536 "$corpus" "${inputs[@]}" >/dev/null 2>&1
  objects+=(-object "$build/fuzz/$target")
done
llvm-profdata-14 merge -sparse "$build"/profiles/*.profraw -o "$build/profiles/all.profdata"
llvm-cov-14 report "${objects[@]:1}" -instr-profile="$build/profiles/all.profdata" \
  "$root/convert/decode/bmp_reader.cpp" "$root/convert/reduce/monochrome.cpp" "$root/convert/conversion.cpp" \
  "$root/convert/calc/calc_file.cpp" "$root/convert/calc/calc_file_reader.cpp" "$root/convert/calc/picture_file.cpp" \
  "$root/convert/forms/asm_source.cpp" "$root/convert/forms/png_writer.cpp"
# The lines of the reader that no input reached, for a closer look.
llvm-cov-14 show "${objects[@]:1}" -instr-profile="$build/profiles/all.profdata" "$root/convert/decode/bmp_reader.cpp" \
  -show-line-counts -format=text >"$build/bmp_reader-coverage.txt"
echo "line counts of the reader: $build/bmp_reader-coverage.txt"
