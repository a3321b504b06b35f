#!/usr/bin/env bash
# Builds one libFuzzer harness with clang and runs it on its seed corpus. Usage:
# scripts/fuzz.sh [seconds] [harness] (default 60 s, harness serialized_file). Harnesses:
# serialized_file, json_text_parser, bson_parser, text_table, gpu_program_snippet, bundle_stream. Build folder:
# $NUVRA_FUZZ_BUILD_DIR or /tmp/nuvra-fuzz. New inputs the fuzzer finds go to a scratch copy of
# the corpus, so the committed seeds stay as they are; crash reproducers are written to the build
# folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
harness="${2:-serialized_file}"
build="${NUVRA_FUZZ_BUILD_DIR:-/tmp/nuvra-fuzz}"
flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
# The harnesses whose seeds a writer of ours makes when the corpus folder is empty; the others
# have their seeds committed.
maker=""
case "$harness" in
  serialized_file) maker=make_serialized_file_corpus ;;
  json_text_parser | bson_parser) maker=make_json_corpus ;;
  bundle_stream) maker=make_bundle_stream_corpus ;;
  text_table | gpu_program_snippet) ;;
  *) echo "unknown harness: $harness" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DNUVRA_BUILD_FUZZ=ON -DNUVRA_BUILD_TESTS=OFF -DNUVRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$harness" $maker

seeds="$root/fuzz/corpus/$harness"
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ] && [ -n "$maker" ]; then
  mkdir -p "$seeds"
  if [ "$maker" = make_json_corpus ]; then
    mkdir -p "$root/fuzz/corpus/json_text_parser" "$root/fuzz/corpus/bson_parser"
    "$build/fuzz/$maker" "$root/fuzz/corpus/json_text_parser" "$root/fuzz/corpus/bson_parser"
  else
    "$build/fuzz/$maker" "$seeds"
  fi
fi
work="$build/corpus/$harness"
mkdir -p "$work"
cp -n "$seeds"/* "$work"/

# A bundle header may claim a dictionary of up to 4 GiB: the decoder asks for it, and gets an
# error back when it cannot be had; that request is not a finding.
extra=""
if [ "$harness" = bundle_stream ]; then extra="-malloc_limit_mb=4200"; fi

cd "$build"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}" \
  "$build/fuzz/fuzz_$harness" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 $extra "$work" "$seeds"
