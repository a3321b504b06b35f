#!/usr/bin/env bash
# Checks that the sources of each test executable (or, with --libraries, of each library) can
# share one translation unit, as the build's batches make them do: every target's sources are
# included into one file and checked with -fsyntax-only, so that two sources of one target
# defining the same file-local name (in an anonymous namespace, static, or a macro left
# defined) show up whatever batches the build forms today.
#
# Usage: scripts/check-batching.sh [--libraries | --all] [--quiet] [--flags-from <build>] [target ...]
# Configures build/check-batching (no build), prints each target's errors (--quiet: only the
# targets with errors) and a closing count, exits 1 on any.
# --flags-from <build>: a built build folder (test.sh passes the ci preset's after its build). Each
# target is checked with that build's compile line, precompiled test headers included, and a
# target that build compiles as a single unit is left out: the build itself has checked it.
# The checks run through ccache when there is one (a target whose sources and headers did not
# change is a cache hit), on NUVRA_JOBS parallel jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
kind=tests
quiet=0
targets=()
flags_from=""
while [ $# -gt 0 ]; do
  case "$1" in
    --libraries) kind=libraries ;;
    --all) kind=all ;;
    --quiet) quiet=1 ;;
    -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
    --flags-from)
      if [ $# -lt 2 ] || [ ! -f "$2/compile_commands.json" ]; then
        echo "check-batching: --flags-from needs a build folder with compile_commands.json" >&2; exit 2
      fi
      flags_from="$(cd "$2" && pwd)"; shift ;;
    -*) echo "check-batching: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
build=build/check-batching
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0" \
  -DNUVRA_SANITIZE=ON -DNUVRA_PRECOMPILE=OFF -DNUVRA_BATCH_LINES=0 -DNUVRA_TEST_BATCH_LINES=0 >/dev/null

python3 - "$build" "$root" "$kind" "$quiet" "$flags_from" "${targets[@]}" <<'PY'
import collections, concurrent.futures, json, os, shlex, shutil, subprocess, sys

build, root, kind, quiet = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4] == "1"
flags_from = sys.argv[5]
wanted = set(sys.argv[6:])

def target_of(output):
    return output.split("CMakeFiles/", 1)[1].split(".dir/", 1)[0] if "CMakeFiles/" in output else None

# The other build's compile line of each target and the units it compiles the target in.
built_commands, built_units = {}, collections.Counter()
if flags_from:
    for entry in json.load(open(os.path.join(flags_from, "compile_commands.json"))):
        if not entry["file"].endswith(".cpp"):
            continue
        arguments = shlex.split(entry["command"])
        target = target_of(arguments[arguments.index("-o") + 1])
        if target:
            built_units[target] += 1
            built_commands.setdefault(target, (entry["directory"], arguments))

by_target = collections.defaultdict(list)
commands = {}
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    source = entry["file"]
    if not source.endswith(".cpp"):
        continue
    arguments = shlex.split(entry["command"])
    target = target_of(arguments[arguments.index("-o") + 1])
    if target is None:
        continue
    is_test = os.path.relpath(source, root).startswith("tests" + os.sep)
    if (kind != "all" and (kind == "tests") != is_test) or (wanted and target not in wanted):
        continue
    by_target[target].append(source)
    commands[target] = (entry["directory"], arguments)
# A target of one source shares its unit with nobody; one the other build compiles as one unit
# has been checked by that build.
by_target = {target: found for target, found in by_target.items()
             if len(found) > 1 and built_units[target] != 1}
commands.update((target, built_commands[target]) for target in by_target if target in built_commands)

# The build's own ccache settings (cmake/NuvraBuild.cmake): paths hashed relative to the root.
ccache = shutil.which("ccache")
environment = dict(os.environ, CCACHE_BASEDIR=root, CCACHE_NOHASHDIR="1",
                   CCACHE_SLOPPINESS="include_file_mtime,include_file_ctime,time_macros,pch_defines")

def check(target):
    directory, arguments = commands[target]
    unit = os.path.join(build, f"{target}_whole.cpp")
    text = "".join(f'#include "{os.path.relpath(source, root)}"\n' for source in sorted(by_target[target]))
    if not os.path.exists(unit) or open(unit).read() != text:
        with open(unit, "w") as out:
            out.write(text)
    arguments = list(arguments)
    position = arguments.index("-o")
    del arguments[position:position + 2]
    arguments[-1] = unit
    arguments += ["-fsyntax-only", "-fmax-errors=0"]
    if ccache:
        arguments.insert(0, ccache)
    result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True, env=environment)
    return target, result.returncode, result.stderr

failed = []
jobs = int(os.environ.get("NUVRA_JOBS", os.cpu_count() or 2))
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for target, status, errors in pool.map(check, sorted(by_target)):
        lines = [line.replace(root + "/", "") for line in errors.splitlines()
                 if "error:" in line or "previously" in line]
        if status != 0:
            failed.append(target)
        elif quiet:
            continue
        print(f"{target}: {len(by_target[target])} sources, " + ("ok" if status == 0 else "collisions"))
        for line in lines:
            print("  " + line)
sources = sum(len(by_target[target]) for target in by_target)
print(f"check-batching: {len(by_target)} targets, {sources} sources, {len(failed)} with collisions"
      + (": " + " ".join(failed) if failed else ""))
sys.exit(1 if failed else 0)
PY
