#!/usr/bin/env bash
# Builds the benchmark programs in the release build and prints every "ratio" line they give as
# one table: program, row, peer, target, median ratio over three runs, spread, met.
#
# Usage: scripts/bench.sh [--instructions] [--cores <list>] [--runs <n>] [--csv <file>] [filter]
#   filter          an extended regular expression over the program names (e.g. "Hash|EventHub"
#                   for HashBench and EventHubBench); default: every program in bench/
#   --cores <list>  the processors each program runs pinned to (taskset -c; default: 0-3, or
#                   the machine's processors if it has fewer); the build runs there too, with
#                   NUVRA_JOBS jobs (default 2)
#   --runs <n>      runs of each program (default 3); the table shows the median ratio and the
#                   spread (largest minus smallest, as a part of the median)
#   --csv <file>    where the table is written as CSV too (default build/release/bench.csv); the
#                   CSV is also printed after the table
#   --instructions  also runs each single-thread benchmark under callgrind and prints the
#                   instructions per iteration (and per item or byte where the benchmark counts them),
#                   which do not move with the machine's load; ours and the peer are rows of the
#                   same program. NUVRA_BENCH_CALLGRIND_TIME sets the seconds each is run for
#                   under callgrind (default 0.2).
# "met" is "yes" or "no" from the target's words ("at least", ">=" a lower bound; "under", "<" a
# strict upper bound; otherwise an upper bound), "?" where the target has no number, "-" where the
# line gives no target.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

instructions=0
cores=""
runs=3
csv=""
filter=""
have_filter=0
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    --instructions) instructions=1 ;;
    --cores|--runs|--csv)
      if [ $# -lt 2 ]; then echo "bench.sh: $1 needs a value" >&2; exit 2; fi
      case "$1" in
        --cores) cores="$2" ;;
        --runs) runs="$2" ;;
        --csv) csv="$2" ;;
      esac
      shift ;;
    -*) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
    *)
      if [ "$have_filter" -eq 1 ]; then echo "bench.sh: takes one filter, not \"$filter\" and \"$1\"" >&2; exit 2; fi
      filter="$1"; have_filter=1 ;;
  esac
  shift
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "bench.sh: --runs needs a whole number of at least 1, not \"$runs\"" >&2; exit 2
fi
if [ -n "$cores" ] && ! [[ "$cores" =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]]; then
  echo "bench.sh: --cores needs a processor list such as 4,5 or 0-3, not \"$cores\"" >&2; exit 2
fi
if [ -z "$cores" ]; then
  last=$(( $(nproc) < 4 ? $(nproc) - 1 : 3 ))
  cores="0-$last"
fi

if [ -n "$filter" ]; then
  set +e
  grep -Eq -- "$filter" </dev/null 2>/dev/null
  status=$?
  set -e
  if [ "$status" -eq 2 ]; then echo "bench.sh: the filter \"$filter\" is not a regular expression" >&2; exit 2; fi
fi
programs=()
for source in "$root"/bench/*.cpp; do
  name="$(basename "$source" .cpp)"
  if [ -z "$filter" ] || printf '%s\n' "$name" | grep -Eq -- "$filter"; then programs+=("$name"); fi
done
if [ "${#programs[@]}" -eq 0 ]; then
  echo "bench.sh: no benchmark program matches \"$filter\"" >&2; exit 2
fi
command -v python3 >/dev/null || { echo "bench.sh: needs python3" >&2; exit 1; }
command -v taskset >/dev/null || { echo "bench.sh: needs taskset (util-linux)" >&2; exit 1; }
if [ "$instructions" -eq 1 ]; then
  command -v valgrind >/dev/null || { echo "bench.sh: --instructions needs valgrind" >&2; exit 1; }
fi

cd "$root"
build="$root/build/release"
[ -n "$csv" ] || csv="$build/bench.csv"
targets=()
for name in "${programs[@]}"; do targets+=("bench_$name"); done
# The build's lines go to stderr: stdout is the table and the CSV.
cmake --preset release >/dev/null
taskset -c "$cores" cmake --build --preset release -j "${NUVRA_JOBS:-2}" --target "${targets[@]}" >&2

work="$(mktemp -d /tmp/nuvra-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
for name in "${programs[@]}"; do
  for run in $(seq 1 "$runs"); do
    echo "bench.sh: $name, run $run of $runs (processors $cores)" >&2
    # A program that fails still leaves the rows it printed; its status is in the table's log.
    if ! (cd "$work" && taskset -c "$cores" "$build/bench/bench_$name") >"$work/$name.$run.out" 2>"$work/$name.$run.err"; then
      echo "bench.sh: bench_$name failed on run $run (its stderr: $work/$name.$run.err)" >&2
      cp "$work/$name.$run.err" "$build/bench_$name.$run.err" || true
    fi
  done
done

if [ "$instructions" -eq 1 ]; then
  seconds="${NUVRA_BENCH_CALLGRIND_TIME:-0.2}"
  for name in "${programs[@]}"; do
    program="$build/bench/bench_$name"
    (cd "$work" && "$program" --benchmark_list_tests) >"$work/$name.list" 2>/dev/null || continue
    index=0
    while IFS= read -r benchmark; do
      # Single-thread rows only: several threads under callgrind run one at a time. What is counted
      # is the benchmark function's own run (its set-up included, spread over every iteration of
      # every trial run the library makes), not the program's start.
      if [[ "$benchmark" =~ /threads:([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -gt 1 ]; then continue; fi
      index=$((index + 1))
      function="${benchmark%%/*}"
      echo "bench.sh: $name, $benchmark under callgrind" >&2
      regex="^$(printf '%s' "$benchmark" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
      (cd "$work" && taskset -c "$cores" valgrind --tool=callgrind --collect-atstart=no \
          "--toggle-collect=$function(benchmark::State&)" "--toggle-collect=*::$function(benchmark::State&)" \
          "--toggle-collect=$function<*>(benchmark::State&)" "--toggle-collect=*::$function<*>(benchmark::State&)" \
          "--toggle-collect=*_${function}_Benchmark::BenchmarkCase(benchmark::State&)" \
          "--callgrind-out-file=$work/$name.$index.callgrind" \
          "$program" "--benchmark_filter=$regex" "--benchmark_min_time=$seconds" --v=2 \
          "--benchmark_out=$work/$name.$index.json" --benchmark_out_format=json) \
          >"$work/$name.$index.log" 2>&1 || true
      printf '%s\t%s\t%s\n' "$name" "$benchmark" "$index" >>"$work/instructions.list"
    done <"$work/$name.list"
  done
fi

python3 - "$work" "$csv" "$runs" "$instructions" "${programs[@]}" <<'PY'
import csv, glob, io, json, os, re, statistics, sys

work, csv_path, runs, instructions = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "1"
programs = sys.argv[5:]
line = re.compile(r"^ratio (.*): (.+?)(?: \(target (.*)\))?\s*$")
escape = re.compile(r"\x1b\[[0-9;]*m")
number = re.compile(r"[-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")


def peer_of(row):
    for separator in (" / ", " ÷ ", "_vs_", " vs "):
        if separator in row:
            return row.rsplit(separator, 1)[1]
    return ""


def met(ratio, target):
    if not target:
        return "-"
    # The bound is the ratio's: the number after "ratio" where the target names it ("the pool at
    # least 10 times faster, a ratio of at most 0.1"), else the first number; its comparison is
    # the words just before it, so a second clause ("<= 2, and >= 1 GB/s") does not turn an upper
    # bound into a lower one.
    start = target.lower().rfind("ratio")
    found = number.search(target, start if start >= 0 else 0)
    if ratio is None or not found:
        return "?"
    bound = float(found.group())
    words = target[:found.start()].lower().rsplit(",", 1)[-1].strip()
    if "at least" in words or ">=" in words or "≥" in words or "more than" in words or words.startswith(">"):
        return "yes" if ratio >= bound else "no"
    if words.endswith("<=") or words.endswith("≤") or words.endswith("at most"):
        return "yes" if ratio <= bound else "no"
    if "under" in words or "less than" in words or "below" in words or words.startswith("<"):
        return "yes" if ratio < bound else "no"
    return "yes" if ratio <= bound else "no"


table = []
for program in programs:
    rows = {}
    order = []
    for run in range(1, runs + 1):
        path = os.path.join(work, f"{program}.{run}.out")
        if not os.path.exists(path):
            continue
        for text in open(path, errors="replace"):
            found = line.match(escape.sub("", text).rstrip("\n"))
            if not found:
                continue
            row, value, target = found.groups()
            target = target or ""
            if row not in rows:
                rows[row] = {"target": target, "values": []}
                order.append(row)
            leading = number.match(value)
            if leading:
                rows[row]["values"].append(float(leading.group()))
    if not order:
        table.append([program, "(no ratio line)", "", "", "", "", "?"])
    for row in order:
        values = rows[row]["values"]
        median = statistics.median(values) if values else None
        spread = (max(values) - min(values)) / median if values and median else None
        table.append([program, row, peer_of(row), rows[row]["target"],
                      "" if median is None else f"{median:.2f}",
                      "" if spread is None else f"{100 * spread:.0f}%",
                      met(median, rows[row]["target"])])

header = ["program", "row", "peer", "target", "median ratio", "spread", "met"]
widths = [max(len(str(r[i])) for r in [header] + table) for i in range(len(header))]
for r in [header] + table:
    print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
met_count = sum(1 for r in table if r[6] == "yes")
print(f"bench.sh: {met_count} of {len(table)} rows at target, {runs} run(s) each")

out = io.StringIO()
writer = csv.writer(out, lineterminator="\n")
writer.writerow(header)
writer.writerows(table)
os.makedirs(os.path.dirname(os.path.abspath(csv_path)), exist_ok=True)
with open(csv_path, "w") as f:
    f.write(out.getvalue())
print()
print(out.getvalue(), end="")

if instructions:
    listing = os.path.join(work, "instructions.list")
    counted = []
    for entry in (open(listing).read().splitlines() if os.path.exists(listing) else []):
        program, benchmark, index = entry.split("\t")
        base = os.path.join(work, f"{program}.{index}")
        total = None
        for path in glob.glob(base + ".callgrind*"):
            for text in open(path, errors="replace"):
                if text.startswith(("totals:", "summary:")):
                    total = (total or 0) + int(text.split()[1])
                    break
        iterations = 0
        if os.path.exists(base + ".log"):
            for text in open(base + ".log", errors="replace"):
                found = re.search(r"LOG\(2\): Running .* for (\d+)$", text.strip())
                if found:
                    iterations += int(found.group(1))
        per_item = ""
        per_iteration = ""
        if total and iterations:
            per_iteration = f"{total / iterations:.0f}"
            try:
                report = json.load(open(base + ".json"))
                run = next(b for b in report["benchmarks"] if b.get("run_type", "iteration") == "iteration")
                seconds = run["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
                items = run.get("items_per_second", 0) * seconds
                processed = run.get("bytes_per_second", 0) * seconds
                if items >= 0.5:
                    per_item = f"{total / iterations / items:.1f}"
                elif processed >= 0.5:
                    per_item = f"{total / iterations / processed:.2f} a byte"
            except (OSError, ValueError, KeyError, StopIteration):
                pass
        counted.append([program, benchmark, per_iteration or "-", per_item or "-"])
    print()
    header = ["program", "benchmark", "instructions per iteration", "per item or byte"]
    print("instructions under callgrind (single-thread benchmarks; the row's own and its peer's)")
    widths = [max(len(str(r[i])) for r in [header] + counted) for i in range(len(header))]
    for r in [header] + counted:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
PY
