#!/usr/bin/env bash
# Checks that the libFuzzer harnesses of fuzz/ and their seed writers build with clang in the
# configuration scripts/fuzz.sh builds them in (scripts/fuzz.sh --configure: the same compiler,
# coverage and AddressSanitizer flags, static libraries), and that one harness runs: clang refuses
# now and then what GCC, which builds everything else, takes.
#
# By default every C++ target of that configuration (the libraries, programs, harnesses and seed
# writers) is compiled as one unit, syntax and semantics only, through ccache
# (scripts/check-batching.sh --every-target): every source clang would compile is checked, in
# about three minutes on two processors without a cache; that the harnesses link is checked by the
# test build, which links each one with the replay main. Then scripts/fuzz.sh builds and runs the
# occlusion blob harness for 5 s (its one kit library: about 20 s without a cache, where a harness
# of the engine's libraries takes two minutes): the configuration, the build and
# the run of a harness as anyone fuzzing meets them.
# --link: also compiles and links every harness and seed writer with libFuzzer's main; nothing
# more is run. About half an hour on two processors without a cache.
# A failure names the targets that did not build (status 1).
#
# Usage: scripts/check-fuzz-build.sh [--link]   Build folders: build/fuzz-run (the syntax check's
# compile lines and the harness run: one configure, one precompiled header) and build/fuzz-link; jobs: NUVRA_JOBS (default: nproc). Needs clang and its
# fuzzer runtime (scripts/bootstrap.sh --fuzz).
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
link=0
case "${1:-}" in
  "") ;;
  --link) link=1 ;;
  *) echo "check-fuzz-build: unknown argument \"$1\" (usage: scripts/check-fuzz-build.sh [--link])" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="build/fuzz-run"
jobs="${NUVRA_JOBS:-$(nproc)}"
# The folder scripts/fuzz.sh builds the harness in below, configured as it configures it: the
# syntax check takes its compile lines from it (a batch's compile line names its members, and the
# check makes its own units of whole targets from them), and only the libraries' precompiled
# header is built first, which every unit takes, the programs' and harnesses' too (a third of the
# check's time was the standard headers parsed again in every unit), and which the harness's
# build then finds made. One configure and one precompiled header serve both.
scripts/fuzz.sh --configure "$build"
cmake --build "$build" --target nuvra_library_precompiled >/dev/null
NUVRA_JOBS="$jobs" scripts/check-batching.sh --all --quiet --every-target --flags-from "$build"
# One harness built and run as scripts/fuzz.sh does it; a finding or a failed build fails the check.
run_log="build/fuzz-run.log"
if ! NUVRA_FUZZ_BUILD_DIR="$build" NUVRA_FUZZ_JOBS="$jobs" scripts/fuzz.sh occlusion_blob 5 >"$run_log" 2>&1; then
  tail -n 40 "$run_log" >&2
  echo "check-fuzz-build: scripts/fuzz.sh occlusion_blob 5 failed (see $run_log)" >&2
  exit 1
fi
echo "check-fuzz-build: every target checked; occlusion_blob fuzzed for 5 s ($(grep -o 'exec/s: [0-9]*' "$run_log" | tail -n 1))"
[ "$link" -eq 1 ] || exit 0

# The real build: scripts/fuzz.sh's, every harness.
build="build/fuzz-link"
scripts/fuzz.sh --configure "$build"
log="$build/build.log"
status=0
# -k 0: every target that can be built is, so that one run names all that cannot.
cmake --build "$build" -j "$jobs" --target nuvra_fuzz_all -- -k 0 >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  grep -A30 -m20 '^FAILED: ' "$log" >&2 || tail -n 40 "$log" >&2
  # ninja's "FAILED: <output>" lines name the objects and programs that failed.
  failed=$(sed -n 's/^FAILED: //p' "$log" | tr '\n' ' ')
  echo "check-fuzz-build: not built: ${failed:-see $log}" >&2
  exit 1
fi
echo "check-fuzz-build: $(grep -c '^add_executable(' fuzz/CMakeLists.txt) harnesses and seed writers built and linked"
