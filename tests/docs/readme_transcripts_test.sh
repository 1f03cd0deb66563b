#!/usr/bin/env bash
# Replays the documentation's terminal transcripts (indented lines starting with "$ ", each
# followed by the output it printed) with the build's converter and the checkout's examples,
# and fails on the first output that differs from the page's. Each page is replayed in a
# fresh folder that stands in for /tmp, so every page's transcripts must make their own files.
# Usage: readme_transcripts_test.sh PAGES CONVERTER EXAMPLES
# PAGES is one markdown file, which must hold a transcript, or a folder: every *.md file in it
# and the README.md beside it (docs/ and the checkout's README.md), of which at least one page
# must hold a transcript.
set -euo pipefail
pages_arg=$1
converter=$2
examples=$3

pages=()
if [ -d "$pages_arg" ]; then
  [ -f "$pages_arg/../README.md" ] && pages+=("$(cd "$pages_arg/.." && pwd)/README.md")
  for page in "$pages_arg"/*.md; do
    [ -f "$page" ] && pages+=("$page")
  done
  [ ${#pages[@]} -gt 0 ] || { echo "no markdown files in $pages_arg" >&2; exit 1; }
else
  pages=("$pages_arg")
fi

run() {
  local command=${1#\$ }
  command=${command//build\/cli\/brindlewick-convert/\"\$converter\"}
  command=${command//examples\//\"\$examples\"/}
  command=${command//\/tmp/\"\$work\"}
  eval "$command" 2>&1 || true
}

check() {
  [ -n "$command" ] || return 0
  local actual
  actual=$(run "$command")
  if [ "$actual" != "$expected" ]; then
    echo "$page: '$command' printed:" >&2
    printf '%s\n' "$actual" >&2
    echo "where the page has:" >&2
    printf '%s\n' "$expected" >&2
    exit 1
  fi
  replayed=$((replayed + 1))
}

total=0
summary=()
work=
trap 'rm -rf "$work"' EXIT
for page in "${pages[@]}"; do
  # Each transcript line, unindented; a blank line or any other text ends a transcript.
  transcripts=$(awk '/^    / { sub(/^    /, ""); print; next } { print "" }' "$page" |
    awk '/^\$ / { inside = 1 } inside && /^$/ { inside = 0 } inside')
  if [ -z "$transcripts" ]; then
    [ -d "$pages_arg" ] && continue
    echo "no transcripts in $page" >&2
    exit 1
  fi
  rm -rf "$work"
  work=$(mktemp -d)
  replayed=0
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
  total=$((total + replayed))
  summary+=("$(basename "$page") $replayed")
done
[ "$total" -gt 0 ] || { echo "no transcripts in ${pages[*]}" >&2; exit 1; }
echo "the documentation's $total commands print what it shows ($(IFS=,; echo "${summary[*]}" | sed 's/,/, /g'))"
