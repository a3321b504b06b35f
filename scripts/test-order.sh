#!/usr/bin/env bash
# Runs every test executable of a built preset the ways that show a test leaning on another's
# leftovers: whole in one process, repeated in one process (--gtest_repeat=2), and shuffled with
# three seeds. Each executable runs from its own build folder, as ctest runs it.
#
# Usage: scripts/test-order.sh [preset] [name-regex]   (default preset: ci; regex: every test)
#   NUVRA_JOBS sets how many runs go at once (default: nproc).
# Prints one line a run that failed (the logs of the runs are kept under
# build/<preset>/test-order/, one a run) and closes with "test-order: N passed, N failed"; exits 1
# when a run failed. Runs with different regexes may go at once.
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

preset="${1:-ci}"
filter="${2:-.}"
build="build/$preset"
jobs="${NUVRA_JOBS:-$(nproc)}"
if [ ! -d "$build/tests" ]; then
  echo "test-order: no build in $build (run: cmake --build --preset $preset)" >&2
  exit 2
fi
logs="$build/test-order"
mkdir -p "$logs"

# One job an executable, its five runs one after another: runs of one executable may share
# fixture paths, so they never overlap.
run_all() {
  local executable="$1" name log
  name="$(basename "$executable")"
  [[ "$name" =~ $FILTER ]] || return 0
  rm -f "$LOGS/$name".*.log
  run_one() {
    local label="$1"
    shift
    log="$LOGS/$name.$label.log"
    if (cd "$(dirname "$executable")" && "./$name" "$@" >"$log" 2>&1); then
      echo "pass $label $name"
    else
      echo "FAIL $label $name ($log)"
    fi
  }
  run_one plain
  run_one repeat --gtest_repeat=2
  for seed in 1 2 3; do
    run_one "shuffle$seed" --gtest_shuffle --gtest_random_seed=$seed
  done
}
export -f run_all
export LOGS="$(realpath "$logs")" FILTER="$filter"
# The environment ctest gives the tests (cmake/NuvraBuild.cmake): the leak checker without its
# tracking of dynamic thread-local blocks (its stop-the-world thread faults on a bogus one now and
# then in a process with the driver's libraries) and Mesa's shader cache in the build folder.
export ASAN_OPTIONS="${ASAN_OPTIONS:-intercept_tls_get_addr=0}"
export MESA_SHADER_CACHE_DIR="${MESA_SHADER_CACHE_DIR:-$(realpath "$build")/mesa-shader-cache}"

results="$logs/results-$$.txt"
find "$build/tests" -type f -perm -u+x -name '*_tests' | sort |
  xargs -P "$jobs" -n 1 bash -c 'run_all "$1"' _ | tee "$results" | grep '^FAIL' || true
passed=$(grep -c '^pass' "$results" || true)
failed=$(grep -c '^FAIL' "$results" || true)
rm -f "$results"
echo "test-order: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
