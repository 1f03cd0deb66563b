#!/usr/bin/env bash
# scripts/install-deps.sh and the package lists of scripts/packages/ that it reads.
# - While another package manager holds dpkg's lock it must say that it waits, call apt-get only
#   once the lock is free, and let apt-get wait as well.
# - Lists named and lists given by path: each missing package once, in one apt-get call; none
#   when nothing is missing; an unknown list refused before anything is installed.
# - The commands install the lists they need, and build the tests or not: the start command
#   only what builds and runs the program, no fuzzing or cross-building tools.
# - No package is listed twice, and every one is in the archive apt knows (when it has package
#   indexes; read from them, offline).
# apt-config, dpkg-query, apt-get, sudo, cmake, ctest and cpack are stand-ins on PATH, and the
# lock is a file of this test's own, so the real package system is never touched.
# Usage: install_deps_test.sh SCRIPTS/install-deps.sh
set -euo pipefail
script=$1
scripts=$(cd "$(dirname "$script")" && pwd)
lists=$scripts/packages
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/dpkg" "$tmp/lists" "$tmp/build"
touch "$tmp/dpkg/lock-frontend" "$tmp/installed"

cat >"$tmp/bin/apt-config" <<END
#!/bin/sh
echo "STATUS='$tmp/dpkg/status'"
echo "LISTS='$tmp/lists/'"
END
# Installed: the packages named in $tmp/installed.
cat >"$tmp/bin/dpkg-query" <<END
#!/usr/bin/env bash
grep -qxF -- "\${!#}" "$tmp/installed" && printf 'install ok installed'
END
# Each call is logged; the packages of an install, one a line, in apt-get.packages.
cat >"$tmp/bin/apt-get" <<END
#!/usr/bin/env bash
if flock -n "$tmp/dpkg/lock-frontend" true; then state=free; else state=held; fi
echo "\$* (lock \$state)" >>"$tmp/apt-get.log"
after=
for word in "\$@"; do
  [ -n "\$after" ] && [ "\${word#-}" = "\$word" ] && echo "\$word" >>"$tmp/apt-get.packages"
  [ "\$word" = install ] && after=1
done
true
END
cat >"$tmp/bin/sudo" <<'END'
#!/bin/sh
while [ $# -gt 0 ] && [ "${1#*=}" != "$1" ]; do export "$1"; shift; done
exec "$@"
END
for tool in cmake ctest cpack; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/build.log"\n' "$tool" "$tmp" >"$tmp/bin/$tool"
done
printf '#!/bin/sh\ntrue\n' >"$tmp/build/brindlewick"
chmod +x "$tmp/bin/"* "$tmp/build/brindlewick"

fail() { echo "FAIL: $*" >&2; cat "$tmp/stderr" "$tmp/apt-get.log" 2>/dev/null >&2 || true; exit 1; }
fresh() { rm -f "$tmp/apt-get.log" "$tmp/apt-get.packages" "$tmp/build.log" "$tmp/stderr"; }
# The packages of the lists given, each once, sorted.
packages_of() { sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$@" | sort -u; }
installed_by_apt() { sort "$tmp/apt-get.packages" 2>/dev/null || true; }
install_calls() { grep -c ' install ' "$tmp/apt-get.log" 2>/dev/null || true; }
with_stand_ins() { PATH="$tmp/bin:$PATH" BRINDLEWICK_LOCK_WAIT=60 "$@" 2>"$tmp/stderr"; }

# Another package manager holds the lock for two seconds.
echo "some-package" >"$tmp/packages.txt"
flock "$tmp/dpkg/lock-frontend" -c "touch '$tmp/locked'; sleep 2" &
holder=$!
while [ ! -e "$tmp/locked" ]; do sleep 0.1; done
with_stand_ins "$script" "$tmp/packages.txt"
wait "$holder"
grep -q "Another package manager is running" "$tmp/stderr" || fail "no line says that it waits"
[ "$(grep -c "lock free" "$tmp/apt-get.log")" -eq 2 ] || fail "apt-get ran while the lock was held"
grep -q "DPkg::Lock::Timeout=60 install" "$tmp/apt-get.log" || fail "apt-get install does not wait for the lock"
echo "waited for the lock, then installed"

# A list by name and one by path that repeats a package of the first and one of its own, with
# one package installed already: each missing package once, in one call.
run_packages=$(packages_of "$lists/run.txt")
first=$(head -n 1 <<<"$run_packages")
last=$(tail -n 1 <<<"$run_packages")
[ "$first" != "$last" ] || fail "run.txt holds fewer than two packages"
printf '# a list of our own\n%s\n\n  extra-package  # a comment\nextra-package\n' "$last" >"$tmp/extra.txt"
echo "$first" >"$tmp/installed"
fresh
with_stand_ins "$script" run "$tmp/extra.txt" || fail "install-deps.sh run extra.txt failed"
expected=$( (grep -vxF "$first" <<<"$run_packages"; echo extra-package) | sort)
[ "$(install_calls)" -eq 1 ] || fail "not one apt-get install call"
[ "$(installed_by_apt)" = "$expected" ] || fail "installed $(installed_by_apt | xargs), not $(xargs <<<"$expected")"
# Nothing missing: no apt-get at all, so no sudo either.
echo "$run_packages" >"$tmp/installed"
fresh
with_stand_ins "$script" run || fail "install-deps.sh run failed with nothing missing"
[ ! -e "$tmp/apt-get.log" ] || fail "apt-get ran with nothing missing"
: >"$tmp/installed"
echo "lists by name and by path: each missing package once, in one call"

# Refused, before anything is installed: no list, a list not in scripts/packages/, a missing file.
for arguments in "" "run no-such-list" "$tmp/no-such-file.txt"; do
  fresh
  # shellcheck disable=SC2086
  if with_stand_ins "$script" $arguments; then fail "install-deps.sh $arguments succeeded"; fi
  [ ! -e "$tmp/apt-get.log" ] || fail "install-deps.sh $arguments ran apt-get"
done
echo "an unknown list is refused"

# Each command: the lists it installs, and the value of BRINDLEWICK_BUILD_TESTS its build is
# configured with ("-": it uses a preset).
while read -r command wanted tests; do
  fresh
  BUILD_DIR="$tmp/build" DISPLAY=:stand-in with_stand_ins "$scripts/$command" </dev/null >/dev/null ||
    fail "$command failed"
  files=()
  for name in ${wanted//,/ }; do files+=("$lists/$name.txt"); done
  expected=$(packages_of "${files[@]}")
  [ "$(install_calls)" -eq 1 ] || fail "$command: not one apt-get install call"
  [ "$(installed_by_apt)" = "$expected" ] ||
    fail "$command installed $(installed_by_apt | xargs), not the packages of ${wanted//,/ and }"
  if [ "$tests" != - ]; then
    grep -q "^cmake -S .* -DBRINDLEWICK_BUILD_TESTS=$tests" "$tmp/build.log" ||
      fail "$command did not configure with -DBRINDLEWICK_BUILD_TESTS=$tests: $(cat "$tmp/build.log")"
  fi
  if [ "$command" = start.sh ]; then
    tools=$(installed_by_apt | grep -E 'clang|fuzzer|llvm|mingw|wine' || true)
    [ -z "$tools" ] || fail "start.sh installs fuzzing or cross-building tools: $(xargs <<<"$tools")"
  fi
  echo "$command installs the packages of ${wanted//,/ and }"
done <<'END'
start.sh     run       OFF
test.sh      run,test  ON
sanitize.sh  run,test  -
package.sh   run,test  OFF
END

# No package in two lists, nor twice in one.
twice=$(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$lists"/*.txt | sort | uniq -d)
[ -z "$twice" ] || fail "listed more than once: $(xargs <<<"$twice")"
echo "no package is listed twice"

# Every package is in the archive, as apt's package indexes have it (apt-cache madison names
# only packages of an index, not one installed from elsewhere). wine32 is an i386 package:
# windows.txt is checked only where that architecture has been added, as
# scripts/windows-install-deps.sh does before it installs the list.
if [ -z "$(apt-cache madison dpkg 2>/dev/null)" ]; then
  echo "apt has no package indexes here (apt-get update makes them): the archive is not checked"
else
  checked=()
  for list in "$lists"/*.txt; do
    if [ "$(basename "$list")" = windows.txt ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
      echo "the i386 architecture is not added here: windows.txt is not checked against the archive"
      continue
    fi
    checked+=("$list")
  done
  wanted=$(packages_of "${checked[@]}")
  mapfile -t names <<<"$wanted"
  found=$(apt-cache madison "${names[@]}" | awk -F'|' '{gsub(/[[:space:]]/, "", $1); sub(/:.*/, "", $1); print $1}' | sort -u)
  unknown=$(comm -23 <(echo "$wanted") <(echo "$found"))
  [ -z "$unknown" ] || fail "not in the archive: $(xargs <<<"$unknown")"
  echo "all $(wc -l <<<"$wanted") packages are in the archive"
fi
