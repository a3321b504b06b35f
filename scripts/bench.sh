#!/usr/bin/env bash
# Builds the benchmark programs in the release build and prints every "ratio" line they give as
# one table: program, row, peer, target, median ratio over three runs, spread, met.
#
# Usage: scripts/bench.sh [--instructions] [--busy-loops] [--cores <list>] [--runs <n>] [--csv <file>]
#                         [filter]
#   filter          an extended regular expression over the program names (e.g. "Hash|EventHub"
#                   for HashBench and EventHubBench); default: every program in bench/
#   --cores <list>  the processors each program runs pinned to (taskset -c; default: 0-3, or
#                   the machine's processors if it has fewer); the build runs there too, with
#                   NUVRA_JOBS jobs (default 2)
#   --runs <n>      runs of each program (default 3); the table shows the median ratio and the
#                   spread (largest minus smallest, as a part of the median)
#   --csv <file>    where the table is written as CSV too (default build/release/bench.csv); the
#                   CSV is also printed after the table; a relative path is taken from the folder
#                   the script is run in
#   --instructions  also runs each single-thread benchmark under callgrind and prints the
#                   instructions per iteration (and per item or byte where the benchmark counts them),
#                   which do not move with the machine's load; ours and the peer are rows of the
#                   same program. NUVRA_BENCH_CALLGRIND_TIME sets the seconds each is run for
#                   under callgrind (default 0.2).
#   --busy-loops    runs the scaling rows (culling, skinning, the canvas rebatch, the animator, the
#                   particles) beside two busy loops at nice 19 for each processor of --cores
#                   (sets NUVRA_BENCH_BUSY_LOOPS=1 for the programs' timed runs; the same variable
#                   set in the environment does the same); their "4 workers ÷ 1 worker beside busy
#                   loops" rows have the target at most 1.0. The callgrind runs go without them.
# "met" is "yes" or "no" from the target's words ("at least", ">=" a lower bound; "under", "<" a
# strict upper bound; otherwise an upper bound), "?" where the target has no number, "-" where the
# line gives no target, and "bound" for a short row that bench/bound-rows.txt lists: a rule of the
# engine or the game fixes the work it does. After the table come those rows' instruction counts
# (ours against the peer's, per item) and the rules' words; the CSV's last column has the counts.
# The table is made by scripts/bench-table.py.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

instructions=0
busy=0
[[ -z "${NUVRA_BENCH_BUSY_LOOPS:-}" || "${NUVRA_BENCH_BUSY_LOOPS}" == 0 ]] || busy=1
cores=""
runs=3
csv=""
filter=""
have_filter=0
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
    --instructions) instructions=1 ;;
    --busy-loops) busy=1 ;;
    --cores|--runs|--csv)
      if [ $# -lt 2 ]; then echo "bench.sh: $1 needs a value" >&2; exit 2; fi
      case "$1" in
        --cores) cores="$2" ;;
        --runs) runs="$2" ;;
        --csv) csv="$2"; [[ -z "$csv" || "$csv" == /* ]] || csv="$PWD/$csv" ;;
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
bound="$root/bench/bound-rows.txt"
python3 "$root/scripts/bench-table.py" --check "$bound" "$root/bench"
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

loops=""
[ "$busy" -eq 0 ] || loops=", beside busy loops"
work="$(mktemp -d /tmp/nuvra-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
for name in "${programs[@]}"; do
  for run in $(seq 1 "$runs"); do
    echo "bench.sh: $name, run $run of $runs (processors $cores$loops)" >&2
    # A program that fails still leaves the rows it printed; its status is in the table's log.
    if ! (cd "$work" && NUVRA_BENCH_BUSY_LOOPS="$busy" taskset -c "$cores" "$build/bench/bench_$name") \
        >"$work/$name.$run.out" 2>"$work/$name.$run.err"; then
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
      # every trial run the library makes), not the program's start. The function is the one the
      # benchmark is named after (a program that registers a template under another name gives
      # that name a function of its own).
      if [[ "$benchmark" =~ /threads:([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -gt 1 ]; then continue; fi
      # The engine's log shares standard output with the list in the programs that start the
      # engine (its lines hold spaces, or are blank); a benchmark's name holds no white space.
      if [[ -z "$benchmark" || "$benchmark" =~ [[:space:]] ]]; then continue; fi
      index=$((index + 1))
      function="${benchmark%%/*}"
      echo "bench.sh: $name, $benchmark under callgrind" >&2
      regex="^$(printf '%s' "$benchmark" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
      # Instructions do not move with the load, and a busy loop is a process of its own that
      # shares the program's memory, which callgrind cannot follow: these runs go without them.
      (cd "$work" && NUVRA_BENCH_BUSY_LOOPS=0 taskset -c "$cores" valgrind --tool=callgrind --collect-atstart=no \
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

args=(--bound "$bound" --csv "$csv")
[ "$instructions" -eq 0 ] || args+=(--instructions)
python3 "$root/scripts/bench-table.py" "${args[@]}" "$work" "$runs" "${programs[@]}"
