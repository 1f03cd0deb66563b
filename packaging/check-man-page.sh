#!/usr/bin/env bash
# Checks that the manual page of brindlewick-convert lists exactly the options its --help
# lists, and that man formats the page without a warning.
# Usage: check-man-page.sh PROGRAM MANPAGE
set -euo pipefail
program=$1
page=$2

# --help lists each option on a line of its own: two spaces, then the option (the first of
# "-o, --output=PATH").
help_options=$("$program" --help | sed -nE 's/^  (-[^ ,]*).*/\1/p' | sort)
# The page gives each option as the ".B" line after a ".TP" in its OPTIONS section, or as a
# ".BI" or ".BR" line for one with a value, whose alternating parts join without spaces
# (".BI \-\-threshold= N" is --threshold=N) and whose font changes (\fI, \fR) do not count;
# of a short and a long name (".BR \-o ", " ...) the first.
page_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" |
  sed -nE '/^\.TP/{n; s/^\.B (.*)/\1/p; s/^\.B[IR] (.*)/\1/p}' |
  sed -E 's/\\-/-/g; s/\\f[BIRP]//g' | sed -E 's/^(-[^ ]*) (.*)/\1 \2/; s/ //g; s/"//g; s/,.*//' | sort)

if [ -z "$help_options" ]; then
  echo "found no options in '$program --help'" >&2
  exit 1
fi
if [ "$help_options" != "$page_options" ]; then
  echo "options in --help (<) and in $page (>) differ:" >&2
  diff <(echo "$help_options") <(echo "$page_options") >&2 || true
  exit 1
fi

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "man warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi
echo "the manual page lists the options of --help: $(echo $help_options)"
