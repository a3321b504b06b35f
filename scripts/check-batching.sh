#!/usr/bin/env bash
# Checks that the sources of each test executable (or, with --libraries, of each library) can
# share one translation unit, as the build's batches make them do: every target's sources are
# included into one file and checked with -fsyntax-only, so that two sources of one target
# defining the same file-local name (in an anonymous namespace, static, or a macro left
# defined) show up whatever batches the build forms today.
#
# Usage: scripts/check-batching.sh [--libraries | --all] [--quiet] [target ...]
# Configures build/check-batching (no build), prints each target's errors (--quiet: only the
# targets with errors) and a closing count, exits 1 on any.
# The checks run through ccache when there is one (a target whose sources and headers did not
# change is a cache hit), on NUVRA_JOBS parallel jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
kind=tests
quiet=0
targets=()
for argument in "$@"; do
  case "$argument" in
    --libraries) kind=libraries ;;
    --all) kind=all ;;
    --quiet) quiet=1 ;;
    -*) echo "check-batching: unknown option $argument" >&2; exit 2 ;;
    *) targets+=("$argument") ;;
  esac
done
build=build/check-batching
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0" \
  -DNUVRA_SANITIZE=ON -DNUVRA_PRECOMPILE=OFF -DNUVRA_BATCH_LINES=0 -DNUVRA_TEST_BATCH_LINES=0 >/dev/null

python3 - "$build" "$root" "$kind" "$quiet" "${targets[@]}" <<'PY'
import collections, concurrent.futures, json, os, shlex, shutil, subprocess, sys

build, root, kind, quiet = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4] == "1"
wanted = set(sys.argv[5:])
by_target = collections.defaultdict(list)
commands = {}
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    source = entry["file"]
    if not source.endswith(".cpp"):
        continue
    arguments = shlex.split(entry["command"])
    output = arguments[arguments.index("-o") + 1]
    if "CMakeFiles/" not in output:
        continue
    target = output.split("CMakeFiles/", 1)[1].split(".dir/", 1)[0]
    is_test = os.path.relpath(source, root).startswith("tests" + os.sep)
    if (kind != "all" and (kind == "tests") != is_test) or (wanted and target not in wanted):
        continue
    by_target[target].append(source)
    commands[target] = (entry["directory"], arguments)
# A target of one source shares its unit with nobody.
by_target = {target: found for target, found in by_target.items() if len(found) > 1}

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
