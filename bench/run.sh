#!/usr/bin/env bash
# Runs every benchmark and prints one table of medians and ratios. Each ratio compares with a
# baseline measured in the same run, so the figures hold on a noisy, shared machine.
#   bench/run.sh            all of it (takes a few minutes)
#   QUICK=1 bench/run.sh    fewer repetitions and files, for a smoke run
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
# Pillow and ImageMagick come with the tests' packages.
"$root/scripts/install-deps.sh" run test bench
BUILD_DIR="$build" BUILD_TYPE=Release "$root/scripts/build.sh" -DBRINDLEWICK_BENCH=ON -DBRINDLEWICK_BUILD_TESTS=OFF >/dev/null

quick=${QUICK:-}
reps=$([ -n "$quick" ] && echo 3 || echo 9)
files=$([ -n "$quick" ] && echo 1000 || echo 10000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert="$build/cli/brindlewick-convert"
# 100,000 file names exceed the usual limit on a command line's length; a larger stack raises it.
ulimit -s 262144 2>/dev/null || true

# google_benchmark PROGRAM REPORT TITLE: runs one Google Benchmark program, repetitions
# interleaved at random, and prints its table.
google_benchmark() {
  echo
  echo "### $3 (Google Benchmark, median of $reps repetitions)"
  echo
  "$build/bench/$1" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out="$work/$1.json" >/dev/null 2>&1
  /usr/bin/python3 "$root/bench/report.py" "$2" "$work/$1.json"
}

echo "## Brindlewick benchmarks, $(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
google_benchmark convert_bench micro "One picture"

echo
echo "### $files pictures of 128 x 64 at 24 bpp in one process (hyperfine, median)"
echo
mkdir "$work/pics"
"$build/bench/make_bench_pictures" "$work/pics" "$files" 24
(cd "$work/pics" && hyperfine --style none --warmup 1 --runs "$([ -n "$quick" ] && echo 3 || echo 5)" \
  --export-json "$work/whole.json" \
  -n floor "$build/bench/floor_convert *.bmp" \
  -n brindlewick-convert "$convert *.bmp" \
  -n "Pillow script" "/usr/bin/python3 $root/bench/pillow_convert.py *.bmp" \
  >/dev/null)
/usr/bin/python3 "$root/bench/report.py" hyperfine "$work/whole.json" floor
# ImageMagick takes about 0.15 s a picture here, nearly all of it in the kernel, so it runs on
# the first 100 pictures only, against the floor over the same 100.
(cd "$work/pics" && mkdir -p mono && hyperfine --style none --runs 3 --export-json "$work/magick.json" \
  -n "floor, 100 pictures" "$build/bench/floor_convert p0000*.bmp" \
  -n "mogrify -monochrome, 100 pictures (monochrome BMPs only)" "/usr/bin/mogrify -path mono -monochrome -format bmp p0000*.bmp" \
  >/dev/null)
/usr/bin/python3 "$root/bench/report.py" hyperfine "$work/magick.json" "floor, 100 pictures" | tail -n 1

echo
echo "### $files PNG sprites of 128 x 64 (RGBA, saved by Pillow) in one process (hyperfine, median)"
echo
mkdir "$work/png"
"$build/bench/make_bench_pictures" "$work/png" 1 24
/usr/bin/python3 "$root/bench/make_png_pictures.py" "$work/png/p000000.bmp" "$work/png" "$files"
rm "$work/png/p000000.bmp"
(cd "$work/png" && hyperfine --style none --warmup 1 --runs "$([ -n "$quick" ] && echo 3 || echo 5)" \
  --export-json "$work/png.json" \
  -n floor "$build/bench/floor_convert *.png" \
  -n brindlewick-convert "$convert *.png" \
  -n "Pillow script" "/usr/bin/python3 $root/bench/pillow_convert.py *.png" \
  >/dev/null)
/usr/bin/python3 "$root/bench/report.py" hyperfine "$work/png.json" floor

echo
echo "### Growth with the number of files (one process each; median of 3)"
echo
echo "| files | seconds | us per picture | ratio to the step before | peak memory (KiB) |"
echo "|---:|---:|---:|---:|---:|"
previous=""
for n in 100 1000 10000 $([ -n "$quick" ] || echo 100000); do
  dir="$work/growth-$n"
  mkdir "$dir"
  "$build/bench/make_bench_pictures" "$dir" "$n" 24
  samples=()
  for _ in 1 2 3; do
    samples+=("$(cd "$dir" && /usr/bin/time -f '%e %M' "$convert" ./*.bmp 2>&1 >/dev/null | tail -n 1)")
  done
  read -r secs kib < <(printf '%s\n' "${samples[@]}" | sort -n | sed -n 2p)
  per=$(awk -v s="$secs" -v n="$n" 'BEGIN { printf "%.1f", s * 1e6 / n }')
  ratio=$([ -n "$previous" ] && awk -v s="$secs" -v p="$previous" 'BEGIN { if (p > 0) printf "%.1f", s / p; else print "-" }' || echo "-")
  echo "| $n | $secs | $per | $ratio | $kib |"
  previous=$secs
  rm -rf "$dir"
done

google_benchmark window_bench window "The window, on Qt's offscreen platform"

echo
echo "### The preview's decoding: a 4000 x 4000 picture at 24 bpp (hyperfine, median; peak memory from /usr/bin/time)"
echo
mkdir "$work/big"
"$build/bench/make_bench_pictures" "$work/big" 1 24 4000 4000
big="$work/big/p000000.bmp"
hyperfine --style none --warmup 1 --runs "$([ -n "$quick" ] && echo 3 || echo 10)" --export-json "$work/decode.json" \
  -n "Qt's image loader" "$build/bench/decode_picture qt $big" \
  -n "our reader" "$build/bench/decode_picture ours $big" >/dev/null
/usr/bin/python3 "$root/bench/report.py" hyperfine "$work/decode.json" "Qt's image loader" | sed 's/ratio to the floor/ratio to Qt/'
for who in qt ours; do
  echo "peak memory, $who: $(/usr/bin/time -f '%M' "$build/bench/decode_picture" "$who" "$big" 2>&1 >/dev/null | tail -n 1) KiB"
done
