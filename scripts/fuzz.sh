#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each on its seed corpus (the serialized-file
# harness, then the bundle-stream harness). Usage: scripts/fuzz.sh [seconds per harness] (default
# 60). Build folder: $NUVRA_FUZZ_BUILD_DIR or
# /tmp/nuvra-fuzz. New inputs the fuzzer finds go to a scratch copy of the corpus, so the
# committed seeds stay as they are; crash reproducers are written to the build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${NUVRA_FUZZ_BUILD_DIR:-/tmp/nuvra-fuzz}"
flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DNUVRA_BUILD_FUZZ=ON -DNUVRA_BUILD_TESTS=OFF -DNUVRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_serialized_file make_serialized_file_corpus fuzz_bundle_stream \
  make_bundle_stream_corpus

# A bundle header may claim a dictionary of up to 4 GiB: the decoder asks for it, and gets an
# error back when it cannot be had; that request is not a finding.
declare -A extra=([serialized_file]="" [bundle_stream]="-malloc_limit_mb=4200")
for harness in serialized_file bundle_stream; do
  seeds="$root/fuzz/corpus/$harness"
  if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    mkdir -p "$seeds"
    "$build/fuzz/make_${harness}_corpus" "$seeds"
  fi
  work="$build/corpus/$harness"
  mkdir -p "$work"
  cp -n "$seeds"/* "$work"/

  (cd "$build" &&
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}" \
      "$build/fuzz/fuzz_$harness" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 ${extra[$harness]} "$work" "$seeds")
done
