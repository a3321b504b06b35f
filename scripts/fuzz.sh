#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs the serialized-file harness and the text
# table harness, each on its seed corpus. Usage: scripts/fuzz.sh [seconds] (default 60). Build folder: $NUVRA_FUZZ_BUILD_DIR or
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
cmake --build "$build" --target fuzz_serialized_file make_serialized_file_corpus fuzz_text_table

seeds="$root/fuzz/corpus/serialized_file"
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
  mkdir -p "$seeds"
  "$build/fuzz/make_serialized_file_corpus" "$seeds"
fi
work="$build/corpus/serialized_file"
mkdir -p "$work"
cp -n "$seeds"/* "$work"/

cd "$build"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}" \
  "$build/fuzz/fuzz_serialized_file" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 "$work" "$seeds"

# The text table loader, directly and after inflation (seeds written by the table writer).
text_seeds="$root/fuzz/corpus/text_table"
text_work="$build/corpus/text_table"
mkdir -p "$text_work"
cp -n "$text_seeds"/* "$text_work"/
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}" \
  "$build/fuzz/fuzz_text_table" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 "$text_work" "$text_seeds"
