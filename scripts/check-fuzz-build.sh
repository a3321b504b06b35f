#!/usr/bin/env bash
# Checks that every libFuzzer harness of fuzz/ and every seed writer builds with clang as
# scripts/fuzz.sh builds them (the same compiler, coverage and AddressSanitizer flags, libFuzzer's
# main linked in): compile and link only, nothing is run. To keep it cheap the code is not
# optimised, carries no debug information and the libraries are shared (linked once each, not
# into every harness). Builds on through a failure and ends naming every target that did not
# build (status 1).
#
# Usage: scripts/check-fuzz-build.sh   Build folder: build/fuzz-check; jobs: NUVRA_JOBS (default:
# nproc). Needs clang and its fuzzer runtime (scripts/bootstrap.sh --fuzz).
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
if [ $# -gt 0 ]; then
  echo "check-fuzz-build: takes no arguments, not \"$1\"" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz-check"
jobs="${NUVRA_JOBS:-$(nproc)}"
flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DNUVRA_SHARED_LIBRARIES=ON \
  -DNUVRA_BUILD_FUZZ=ON -DNUVRA_BUILD_TESTS=OFF -DNUVRA_BUILD_BENCH=OFF >/dev/null
log="$build/build.log"
status=0
# -k 0: every target that can be built is, so that one run names all that cannot.
cmake --build "$build" -j "$jobs" --target nuvra_fuzz_all -- -k 0 >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  # ninja's "FAILED: <output>" lines name the objects and programs that failed.
  grep -A30 -m20 '^FAILED: ' "$log" >&2 || tail -n 40 "$log" >&2
  failed=$(sed -n 's/^FAILED: //p' "$log" | tr '\n' ' ')
  echo "check-fuzz-build: not built: ${failed:-see $log}" >&2
  exit 1
fi
built=$(grep -c '^add_executable(' "$root/fuzz/CMakeLists.txt")
echo "check-fuzz-build: $built harnesses and seed writers built"
