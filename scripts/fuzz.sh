#!/usr/bin/env bash
# Builds a libFuzzer harness with clang and runs it on its seed corpus, fuzz/corpus/<harness>.
# Usage: scripts/fuzz.sh [harness] [seconds]   (default: serialized_file for 60 s; a lone number
# is the seconds for serialized_file)
#        scripts/fuzz.sh --list                the harnesses, one a line
#        scripts/fuzz.sh --configure <folder> [cmake option ...]   configures a build folder as a
#                                              harness's is (scripts/check-fuzz-build.sh's), no more
# The harnesses are the nuvra_fuzz_harness declarations of fuzz/CMakeLists.txt, named without
# "fuzz_"; the comment above each says what it reaches. A declaration's FUZZ_OPTIONS are added to
# libFuzzer's options here (-max_len=65536 -timeout=10 -rss_limit_mb=2048; a later one wins), and
# UBSAN builds the harness with UndefinedBehaviorSanitizer as well, in a build folder of its own
# (the default one with "-ubsan" appended).
# Build folder: $NUVRA_FUZZ_BUILD_DIR or /tmp/nuvra-fuzz; build jobs: $NUVRA_FUZZ_JOBS or 3. New
# inputs the fuzzer finds go to a scratch copy of the corpus, so the committed seeds stay as they
# are; crash reproducers are written to the build folder.
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"

# configure_arguments <folder> <compile flags> [cmake option ...]: CMake's arguments for the
# harnesses' configuration, with the libraries static as the player is shipped, in `arguments`.
configure_arguments() {
  local folder compile_flags="$2"
  folder="$(mkdir -p "$1" && cd "$1" && pwd)"
  shift 2
  arguments=(-S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    "-DCMAKE_C_FLAGS=$compile_flags" "-DCMAKE_CXX_FLAGS=$compile_flags" -DNUVRA_SHARED_LIBRARIES=OFF
    -DNUVRA_BUILD_FUZZ=ON -DNUVRA_BUILD_TESTS=OFF -DNUVRA_BUILD_BENCH=OFF "$@")
}
# configure <folder> <compile flags> [cmake option ...]: configures the folder so, and keeps the
# arguments in it (fuzz-configure.txt) for `configured`.
configure() {
  local arguments
  configure_arguments "$@"
  rm -f "$1/fuzz-configure.txt"
  cmake "${arguments[@]}" >/dev/null
  printf '%s\n' "${arguments[*]}" >"$1/fuzz-configure.txt"
}
# configured <folder> <compile flags>: true when `configure` configured the folder with these
# arguments (its build.ninja runs CMake again itself where a CMakeLists.txt or a cmake/ file has
# changed since). A harness's run then leaves it as it is: configuring it again took five seconds
# of one processor (scripts/check-fuzz-build.sh configures the folder it runs a harness in).
configured() {
  local arguments
  configure_arguments "$@"
  [ -f "$1/CMakeCache.txt" ] && [ -f "$1/build.ninja" ] && [ -f "$1/fuzz-configure.txt" ] &&
    [ "$(cat "$1/fuzz-configure.txt")" = "${arguments[*]}" ]
}

# Every harness declaration of fuzz/CMakeLists.txt, one a line: the name, then its arguments.
declarations() {
  awk '/^nuvra_fuzz_harness\(fuzz_/ { call = ""; inside = 1 }
       inside { call = call " " $0; if (index($0, ")")) { inside = 0
         sub(/^ *nuvra_fuzz_harness\(fuzz_/, "", call); sub(/\).*/, "", call); gsub(/[ \t]+/, " ", call)
         print call } }' "$root/fuzz/CMakeLists.txt"
}

case "${1:-}" in
  --list) declarations | cut -d' ' -f1; exit 0 ;;
  --configure)
    if [ $# -lt 2 ]; then
      echo "fuzz.sh: usage: scripts/fuzz.sh --configure <folder> [cmake option ...]" >&2
      exit 2
    fi
    folder="$2"
    shift 2
    "$root/scripts/bootstrap.sh" --fuzz
    configure "$folder" "$flags" "$@"
    exit 0 ;;
esac

harness=serialized_file
if [ $# -gt 0 ] && ! [[ "$1" =~ ^[0-9]+$ ]]; then
  harness="$1"
  shift
fi
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ $# -gt 1 ]; then
  echo "fuzz.sh: usage: scripts/fuzz.sh [harness] [seconds] (seconds a whole number, not \"${*}\")" >&2
  exit 2
fi
build="${NUVRA_FUZZ_BUILD_DIR:-/tmp/nuvra-fuzz}"
jobs="${NUVRA_FUZZ_JOBS:-3}"

declaration=$(declarations | awk -v name="$harness" '$1 == name')
if [ -z "$declaration" ]; then
  echo "unknown harness '$harness' ($(declarations | cut -d' ' -f1 | paste -sd' ' | sed 's/ /, /g'))" >&2
  exit 2
fi
options="-max_len=65536 -timeout=10 -rss_limit_mb=2048"
case " $declaration " in *" FUZZ_OPTIONS "*) options="$options ${declaration#* FUZZ_OPTIONS }" ;; esac
# The options end at the declaration's next keyword.
options=$(echo "$options" | sed 's/ [A-Z_][A-Z_]*\( .*\)\{0,1\}$//')
case " $declaration " in
  *" UBSAN "*) flags="$flags -fsanitize=undefined -fno-sanitize-recover=undefined"
               build="$build-ubsan" ;;
esac
# Absolute: the fuzzer runs in the build folder.
mkdir -p "$build"
build="$(cd "$build" && pwd)"
seeds="$root/fuzz/corpus/$harness"
if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
  echo "fuzz.sh: no seeds in fuzz/corpus/$harness (write a few with its seed writer of fuzz/, or by hand)" >&2
  exit 1
fi

"$root/scripts/bootstrap.sh" --fuzz
configured "$build" "$flags" || configure "$build" "$flags"
cmake --build "$build" -j "$jobs" --target "fuzz_$harness"

work="$build/corpus/$harness"
mkdir -p "$work"
cp -n "$seeds"/* "$work"/ 2>/dev/null || true

cd "$build"
# A harness may bring suppressions for leaks inside the Debian libraries it calls.
lsan="${LSAN_OPTIONS:-}"
if [ -z "$lsan" ] && [ -f "$root/fuzz/$harness.lsan.supp" ]; then
  lsan="suppressions=$root/fuzz/$harness.lsan.supp"
fi
# libFuzzer scans for leaks after an input that leaves more blocks taken than given back. The
# engine's default heap keeps a bitmap leaf for every 8 KiB of addresses that ever held a block;
# AddressSanitizer's quarantine hands out fresh addresses until it has held its size of freed
# blocks (256 MiB by default), so at that size nearly every input made leaves and was scanned
# (a few hundred inputs a second). At 16 MiB the addresses come round again within the first
# inputs: a scan runs only after an input that keeps what it took, and a block used after its
# free is still caught while it is among the last 16 MiB freed.
# shellcheck disable=SC2086
LSAN_OPTIONS="$lsan" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=16}" \
  "$build/fuzz/fuzz_$harness" -max_total_time="$seconds" $options "$work" "$seeds"
