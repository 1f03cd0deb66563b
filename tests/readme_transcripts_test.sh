#!/usr/bin/env bash
# Replays the README's terminal transcripts (indented lines starting with "$ ", each followed by
# the output it printed) in a fresh folder that stands in for /tmp, with the build's converter
# and the checkout's examples, and fails on the first output that differs from the README's.
# Usage: readme_transcripts_test.sh README CONVERTER EXAMPLES
set -euo pipefail
readme=$1
converter=$2
examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each transcript line, unindented; a blank line or any other text ends a transcript.
transcripts=$(awk '/^    / { sub(/^    /, ""); print; next } { print "" }' "$readme" |
  awk '/^\$ / { inside = 1 } inside && /^$/ { inside = 0 } inside')
[ -n "$transcripts" ] || { echo "no transcripts in $readme" >&2; exit 1; }

run() {
  local command=${1#\$ }
  command=${command//build\/cli\/brindlewick-convert/\"\$converter\"}
  command=${command//examples\//\"\$examples\"/}
  command=${command//\/tmp/\"\$work\"}
  eval "$command" 2>&1 || true
}

replayed=0
check() {
  [ -n "$command" ] || return 0
  local actual
  actual=$(run "$command")
  if [ "$actual" != "$expected" ]; then
    echo "README: '$command' printed:" >&2
    printf '%s\n' "$actual" >&2
    echo "where the README has:" >&2
    printf '%s\n' "$expected" >&2
    exit 1
  fi
  replayed=$((replayed + 1))
}

command=
expected=
while IFS= read -r line; do
  if [[ $line == '$ '* ]]; then
    check
    command=$line
    expected=
  else
    line=${line//\/tmp/$work}
    expected+=${expected:+$'\n'}$line
  fi
done <<<"$transcripts"
check
echo "the README's $replayed commands print what it shows"
