#!/usr/bin/env bash
# Sets up a fresh machine, checks that includes run down the layers (scripts/check-layers.sh),
# builds the engine and its tests with AddressSanitizer and UndefinedBehaviorSanitizer (a build
# that prints a compiler warning fails), checks that
# each target's sources can share one translation unit (scripts/check-batching.sh), that every fuzz
# harness compiles and links with clang (scripts/check-fuzz-build.sh), that every function of game/
# the player drops is wired or allowed (scripts/unreached.sh, its counts printed), and runs every test:
# ctest runs each test executable (or each shard of a long one) as one process, all its cases in
# it, and no test is run twice. A failed check or build ends the run.
#
# Prints the time each stage took, ctest's own closing line, and at the end the test cases the
# executables ran ("tests: N passed, N failed"), read from their result files.
# NUVRA_PRESET picks the preset (default ci), NUVRA_JOBS the parallel jobs (default: nproc); ctest
# runs twice as many test processes.
#
# --stress: the tests stage runs from a folder other users cannot enter (mode 0700) whose path
# has a space and a non-ASCII letter, with HOME an empty folder of its own and no XDG folders, beside
# twice as many busy loops as processors at the lowest priority (nice 19). The clone is moved
# (renamed, on its own file system) into "<closed folder>/nuvra stress é/" for the stage and a
# symbolic link left at its place, so the build's own paths still lead to it; it is moved back
# and the folder removed after, also when the run is stopped.
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
stress=0
if [ "${1:-}" = --stress ]; then
  stress=1
  shift
fi
if [ $# -gt 0 ]; then
  echo "test.sh: takes no arguments but --stress, not \"$1\" (usage: scripts/test.sh [--stress]; NUVRA_PRESET and NUVRA_JOBS set the preset and jobs)" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
preset="${NUVRA_PRESET:-ci}"
jobs="${NUVRA_JOBS:-$(nproc)}"
build="build/$preset"

stages=()
stage() {
  local name="$1" start status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  stages+=("$name $(( $(date +%s) - start )) s")
  echo "test.sh: $name took $(( $(date +%s) - start )) s"
  return $status
}

# With clang and its fuzzer runtime: the fuzz harnesses are built too.
stage bootstrap scripts/bootstrap.sh --fuzz
layers() { scripts/check-layers.sh --self-test && scripts/check-layers.sh; }
stage layers layers
# The fuzz build check (scripts/check-fuzz-build.sh: every target compiled with clang, one harness
# built and run) needs nothing of this preset's build, only a clang folder of its own: it starts
# here, at the lowest priority, and takes the processor time that the configure, the build and the
# checks after it leave (a configure, a link or a last unit holds one processor of two). Its output
# is kept in build/fuzz-build-check.log and printed at its stage, which waits for what is left.
mkdir -p build
fuzz_log="build/fuzz-build-check.log"
# A process group of its own (job control for this one start), so that a stopped run ends it and
# everything it started; the same session, as a new one (setsid) would be a scheduling group of
# its own that the lowest priority does not put after the build's jobs.
set -m
nice -n 19 env NUVRA_JOBS="$jobs" scripts/check-fuzz-build.sh >"$fuzz_log" 2>&1 &
fuzz_pid=$!
set +m
stop_fuzz() {
  if [ -n "$fuzz_pid" ]; then
    kill -TERM -- "-$fuzz_pid" 2>/dev/null || true
    wait "$fuzz_pid" 2>/dev/null || true
  fi
  fuzz_pid=""
}
trap stop_fuzz EXIT
fuzz_build() {
  local status=0
  wait "$fuzz_pid" || status=$?
  fuzz_pid=""
  cat "$fuzz_log"
  return $status
}
stage configure cmake --preset "$preset"
# The build prints no compiler warning: its output is kept in the build folder and searched (a
# cold build's cached objects replay theirs).
build_without_warnings() {
  local log="$build/build.log" status=0 warnings
  cmake --build --preset "$preset" -j "$jobs" 2>&1 | tee "$log" || status=$?
  [ "$status" -eq 0 ] || return "$status"
  warnings=$(grep -c 'warning:' "$log" || true)
  if [ "$warnings" -ne 0 ]; then
    echo "test.sh: the build printed $warnings compiler warning(s), see $log" >&2
    return 1
  fi
}
stage build build_without_warnings
# After the build: the check borrows its compile lines and precompiled headers, and leaves out the
# targets it compiled as one unit. The test executables only: the fuzz build check (started above)
# compiles every other target of the tree (libraries, programs, harnesses) as one unit each.
stage batching env NUVRA_JOBS="$jobs" scripts/check-batching.sh --quiet --flags-from "$build"
# The functions of game/ that nothing in the player reaches (scripts/unreached.sh over the objects of
# this build, every function in a section of its own): its counts per library printed; it fails on
# a dropped function that scripts/unreached-allowed.txt does not list.
reach() { scripts/unreached.sh --self-test && scripts/unreached.sh --build "$build" --no-build --counts; }
stage reach reach
# The harnesses' replays above are built by the compiler of the preset; scripts/fuzz.sh builds
# them with clang, which refuses what GCC takes now and then. Started after the layers (above):
# this stage's time is what was left of it after the reach report.
stage fuzz-build fuzz_build

# The tests stage of --stress (its processes the argument): the clone renamed into a closed folder
# beside it (or in TMPDIR when that lies on the clone's file system and its parent cannot be
# written), busy loops beside ctest; `unstress` undoes both.
real="" moved="" closed="" busy=()
unstress() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
  if [ -n "$moved" ] && [ -L "$real" ] && [ -d "$moved" ]; then
    rm "$real"
    mv "$moved" "$real"
  fi
  moved=""
  # What the tests left in their HOME goes; the clone, were it still inside, stays.
  if [ -n "$closed" ]; then
    rm -rf "$closed/home"
    rmdir "$closed/nuvra stress é" "$closed" || echo "test.sh: \"$closed\" is left, the clone inside" >&2
  fi
  closed=""
}
trap 'stop_fuzz; unstress' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
stress_tests() {
  local processes="$1" parent device where status=0 i
  real="$(cd "$root" && pwd -P)"
  parent="$(dirname "$real")"
  device="$(stat -c %d "$real")"
  if [ "$(stat -c %d "$parent")" != "$device" ]; then
    echo "test.sh: --stress moves the clone, and \"$real\" is a file system of its own" >&2
    return 1
  fi
  for where in "$parent" "${TMPDIR:-/tmp}"; do
    if [ -w "$where" ] && [ "$(stat -c %d "$where")" = "$device" ]; then
      closed="$(mktemp -d -p "$where" .nuvra-stress.XXXXXX)"
      break
    fi
  done
  if [ -z "$closed" ]; then
    echo "test.sh: --stress needs a folder it can write on the clone's file system: \"$parent\" or TMPDIR" >&2
    return 1
  fi
  chmod 0700 "$closed"
  mkdir -m 0700 "$closed/nuvra stress é" "$closed/home"
  moved="$closed/nuvra stress é/$(basename "$real")"
  mv "$real" "$moved"
  ln -s "$moved" "$real"
  for ((i = 0; i < 2 * $(nproc); i++)); do
    nice -n 19 bash -c 'while :; do :; done' &
    busy+=("$!")
  done
  echo "test.sh: tests from \"$moved\" (mode $(stat -c %a "$closed")), $(( 2 * $(nproc) )) busy loops beside them"
  (cd "$moved" && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
    HOME="$closed/home" ctest --preset "$preset" -j "$processes") || status=$?
  echo "test.sh: load average at the end of the stressed tests: $(cut -d' ' -f1-3 /proc/loadavg)"
  unstress
  return $status
}

results="$build/test-results"
# Made before the tests start: processes that start together would race to create it, and the
# one that loses writes no result file.
rm -rf "$results"
mkdir -p "$results"
ctest_status=0
# Twice as many test processes as jobs: many of them spend part of their time waiting (on the
# programs they start, on loopback servers, on frames paced by the clock), and on two processors
# two at a time left about a tenth of the processors' time idle.
if [ "$stress" -eq 1 ]; then
  stage tests stress_tests "$((2 * jobs))" || ctest_status=$?
else
  stage tests ctest --preset "$preset" -j "$((2 * jobs))" || ctest_status=$?
fi

# The cases behind ctest's count: each executable's (or shard's) result file, summed.
# One count of a result file's opening element (`<testsuites tests="…" failures="…" …>`).
value() { sed -n "s/.* $1=\"\([0-9]*\)\".*/\1/p" <<<"$header"; }
passed=0 failed=0 skipped=0 files=0
for file in "$results"/*.xml; do
  [ -e "$file" ] || continue
  header="$(grep -m1 -o '<testsuites [^>]*>' "$file" || true)"
  tests=$(value tests) failures=$(value failures) errors=$(value errors) disabled=$(value disabled)
  skips=$(grep -c 'result="skipped"' "$file" || true)
  files=$((files + 1))
  failed=$((failed + ${failures:-0} + ${errors:-0}))
  skipped=$((skipped + ${disabled:-0} + skips))
  passed=$((passed + ${tests:-0} - ${failures:-0} - ${errors:-0} - ${disabled:-0} - skips))
done
processes=$(ctest --preset "$preset" -N | sed -n 's/^Total Tests: //p')
echo "test.sh: stages: ${stages[*]}"
if [ "$files" -lt "${processes:-0}" ]; then
  echo "test.sh: $(( processes - files )) of $processes test processes wrote no results (crashed or timed out)"
fi
echo "tests: $passed passed, $failed failed, $skipped skipped"
exit $ctest_status
