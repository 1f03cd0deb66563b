#!/usr/bin/env bash
# Builds every target under AddressSanitizer and UndefinedBehaviorSanitizer (preset "asan", in
# build-asan/) and runs the whole test suite there; any report fails the run.
#
#   SANITIZE_EXCLUDE  a ctest regular expression of tests to leave out (default: none)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# GCC builds it: its sanitizer runtimes come with build-essential.
"$root/scripts/install-deps.sh" run test
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$(nproc)"
exclude=()
[ -n "${SANITIZE_EXCLUDE:-}" ] && exclude=(--exclude-regex "$SANITIZE_EXCLUDE")
ctest --preset asan --parallel "$(nproc)" "${exclude[@]}"
