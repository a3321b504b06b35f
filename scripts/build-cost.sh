#!/usr/bin/env bash
# Prints what the last build of a preset cost the compiler, from ninja's log: the objects
# compiled (precompiled headers included), the compiler time summed over them, the ten slowest,
# the compiler seconds per thousand lines of the sources compiled, and the build folder's size on
# disk (with the part its executables take).
#
# Usage: scripts/build-cost.sh [--cold] [preset]   (default preset: ci)
#   --cold  first removes build/<preset>, configures it and builds it with ccache disabled, so
#           that every object is compiled; NUVRA_JOBS sets the parallel jobs (default: nproc).
# Without --cold it reads the log as it is: each object's newest entry counts, so after an
# incremental build the figures still describe the whole tree's last compile of each object.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

cold=0
preset=ci
for argument in "$@"; do
  case "$argument" in
    --cold) cold=1 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "build-cost: unknown option $argument" >&2; exit 2 ;;
    *) preset="$argument" ;;
  esac
done
build="build/$preset"

if [ "$cold" -eq 1 ]; then
  scripts/bootstrap.sh
  rm -rf "$build"
  cmake --preset "$preset" >/dev/null
  jobs="${NUVRA_JOBS:-$(nproc)}"
  start=$(date +%s)
  CCACHE_DISABLE=1 cmake --build --preset "$preset" -j "$jobs"
  echo "build-cost: cold build of $preset with $jobs jobs took $(( $(date +%s) - start )) s of wall time"
fi

if [ ! -f "$build/.ninja_log" ] || [ ! -f "$build/compile_commands.json" ]; then
  echo "build-cost: no build in $build (run: scripts/build-cost.sh --cold $preset)" >&2
  exit 1
fi
command -v python3 >/dev/null || { echo "build-cost: needs python3" >&2; exit 1; }

python3 - "$build" "$root" <<'PY'
import json, os, shlex, sys

build, root = os.path.realpath(sys.argv[1]), sys.argv[2]
# The tree the build was configured from (a build folder may belong to another checkout).
with open(os.path.join(build, "CMakeCache.txt")) as cache:
    for line in cache:
        if line.startswith("CMAKE_HOME_DIRECTORY:"):
            root = line.split("=", 1)[1].strip()

# Output path (relative to the build folder) -> source file, from the compile commands.
sources = {}
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    if "-o" not in arguments:
        continue
    output = arguments[arguments.index("-o") + 1]
    path = os.path.normpath(os.path.join(entry["directory"], output))
    sources[os.path.relpath(path, build)] = entry["file"]

# ninja log v5: start end mtime output hash, times in milliseconds; the newest entry counts.
newest = {}
with open(os.path.join(build, ".ninja_log")) as log:
    for line in log:
        if line.startswith("#"):
            continue
        fields = line.rstrip("\n").split("\t")
        if len(fields) < 4:
            continue
        output = fields[3]
        if os.path.isabs(output):
            output = os.path.relpath(output, build)
        # Only what the build compiles today: objects of another configuration stay in the log.
        if output in sources or (output.endswith(".gch") and
                                 os.path.exists(os.path.join(build, output))):
            newest[output] = (int(fields[1]) - int(fields[0])) / 1000.0

def read_lines(path):
    try:
        with open(path, "rb") as source:
            return source.read().split(b"\n")[:-1]
    except OSError:
        return []

def members(source):
    """The project sources a generated batch includes; a source is its own only member."""
    if not os.path.realpath(source).startswith(build + os.sep):
        return [source]
    found = []
    for line in read_lines(source):
        if line.startswith(b'#include "'):
            found.append(os.path.join(root, line.split(b'"')[1].decode()))
    return found

def line_count(source):
    return sum(len(read_lines(member)) for member in members(source))

total = sum(newest.values())
lines = 0
for output in newest:
    source = sources.get(output)
    if source and not output.endswith(".gch"):
        lines += line_count(source)
headers = sum(1 for output in newest if output.endswith(".gch"))

def area(output):
    top = output.split("/", 1)[0]
    return top if top in ("tests", "bench", "fuzz") else "libraries"

# A compile of one of this tree's units takes well over a tenth of a second; a ccache hit less.
hits = sum(1 for seconds in newest.values() if seconds < 0.1)
if hits * 10 > len(newest):
    print(f"build-cost: {hits} of {len(newest)} objects took under 0.1 s: cache hits, not compiles, "
          "so the figures below say little of the compiler (run with --cold)")
print(f"objects compiled:        {len(newest)} ({headers} precompiled headers)")
print(f"compiler time:           {total:.0f} s")
by_area = {}
for output, seconds in newest.items():
    count, summed = by_area.get(area(output), (0, 0.0))
    by_area[area(output)] = (count + 1, summed + seconds)
for name in sorted(by_area):
    count, summed = by_area[name]
    print(f"  {name + ':':<22} {summed:.0f} s over {count} objects")
print(f"source lines compiled:   {lines}")
if lines:
    print(f"seconds per 1000 lines:  {total / (lines / 1000.0):.2f}")
print("slowest objects:")
for output, seconds in sorted(newest.items(), key=lambda item: -item[1])[:10]:
    source = sources.get(output)
    if not source or output.endswith(".gch"):
        print(f"  {seconds:6.1f} s  {output}")
        continue
    parts = members(source)
    if len(parts) == 1 and parts[0] == source:
        print(f"  {seconds:6.1f} s  {os.path.relpath(source, root)}")
    else:
        names = ", ".join(os.path.basename(part) for part in parts)
        print(f"  {seconds:6.1f} s  {output} ({len(parts)} sources: {names})")
PY
# What the build keeps on disk: the whole folder, and its executables (tests, benchmarks, tools).
folder_size=$(du -sh "$build" | cut -f1)
executables_size=$(find "$build" -type f -perm -u+x \( -name '*_tests' -o -name 'bench_*' -o -name 'nuvra-*' \) \
  -print0 | du -ch --files0-from=- 2>/dev/null | tail -1 | cut -f1)
echo "build folder:            $folder_size ($executables_size of it executables)"
