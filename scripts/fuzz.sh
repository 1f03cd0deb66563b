#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang 14 + libFuzzer, ASan + UBSan), writes the seed
# pictures and fuzzes each target; fails when any run finds a crash, a leak, an out-of-memory
# or a timeout. The corpus grows in build-fuzz/corpus/TARGET and is kept between runs.
#
#   FUZZ_SECONDS  time per target and worker (default 60)
#   FUZZ_WORKERS  processes per target (default 1); the targets run side by side
#   BRINDLEWICK_BMPSUITE  the public BMP corpus, read in place as further seeds
#                         (default ../shared/bmpsuite beside the checkout; skipped when absent)
#   BRINDLEWICK_PNGSUITE  the public PNG corpus, the same way (default ../shared/pngsuite)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
workers="${FUZZ_WORKERS:-1}"
suite="${BRINDLEWICK_BMPSUITE:-$root/../shared/bmpsuite}"
pngsuite="${BRINDLEWICK_PNGSUITE:-$root/../shared/pngsuite}"
targets=(fuzz_bmp_reader fuzz_png_reader fuzz_gif_reader fuzz_conversion fuzz_groups fuzz_calc_file_reader)

"$root/scripts/install-deps.sh" run ci
cmake --preset fuzz -S "$root" >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)" >/dev/null

rm -rf "$build/seeds"
"$build/fuzz/make_fuzz_seeds" "$build/seeds" >/dev/null
extra=("$build/seeds")
for folder in g q b; do
  [ -d "$suite/$folder" ] && extra+=("$suite/$folder")
done
[ -d "$pngsuite" ] && extra+=("$pngsuite")

# ASan keeps freed blocks in a quarantine (256 MiB by default) that counts in the process's
# resident size: kept small, the RSS limit measures the code under test, not the sanitizer.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

run_target() {
  local target=$1 logs="$build/fuzz-logs/$1"
  rm -rf "$logs" && mkdir -p "$logs" "$build/corpus/$target" "$build/findings/$target"
  # libFuzzer writes each worker's log as fuzz-N.log in the current folder.
  (cd "$logs" && "$build/fuzz/$target" -jobs="$workers" -workers="$workers" \
    -max_total_time="$seconds" -rss_limit_mb=256 -timeout=2 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target/" "$build/corpus/$target" "${extra[@]}" >/dev/null 2>&1) || true
}

for target in "${targets[@]}"; do run_target "$target" & done
wait

status=0 total=0
for target in "${targets[@]}"; do
  logs="$build/fuzz-logs/$target"
  runs=$(cat "$logs"/fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')
  total=$((total + runs))
  findings=$(find "$build/findings/$target" -type f | wc -l)
  corpus=$(find "$build/corpus/$target" -type f | wc -l)
  echo "$target: $runs executions ($workers x ${seconds} s), corpus $corpus files, $findings findings"
  # A target that never got going (a bad flag, a missing folder) finds nothing, and must fail.
  if [ "$runs" -eq 0 ]; then
    echo "$target did not run:" >&2
    tail -n 5 "$logs"/fuzz-*.log >&2 || true
    status=1
  fi
  if [ "$findings" -ne 0 ] || grep -qE '^SUMMARY: |ERROR: libFuzzer' "$logs"/fuzz-*.log; then
    grep -hE -A3 '^SUMMARY: |ERROR: libFuzzer' "$logs"/fuzz-*.log | head -40 >&2 || true
    ls "$build/findings/$target" >&2
    status=1
  fi
done
echo "fuzzing: $total executions in total"
exit $status
