#!/usr/bin/env python3
# The table of scripts/bench.sh: reads the "ratio" lines the benchmark programs printed and the
# list of rows bound by a rule, and prints the table (program, row, peer, target, median ratio,
# spread, met), the absolute times the programs printed ("time" lines), the bound rows'
# instruction counts and rules, and the CSV.
#
# Usage: scripts/bench-table.py [--instructions] [--bound <file>] [--csv <file>] <folder> <runs> <program>...
#          reads <folder>/<program>.<run>.out (and, with --instructions, the callgrind runs that
#          bench.sh listed in <folder>/instructions.list)
#        scripts/bench-table.py --check <bound file> <bench folder>
#          checks the bound list alone (bench.sh does so before it builds anything)
# A bad line or a bad bound list is one sentence on stderr and status 2.
import csv, glob, io, json, os, re, statistics, sys

LINE = re.compile(r"^ratio (.*): (.+?)(?: \(target (.*)\))?\s*$")
# "time <row>: <t> ms <what> (target at most <n> ms)": an absolute time beside a row's ratio.
TIME = re.compile(r"^time (.*?): (\S+) ms (.*?)(?: \(target (.*)\))?\s*$")
ESCAPE = re.compile(r"\x1b\[[0-9;]*m")
NUMBER = re.compile(r"[-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")
COUNT = re.compile(r"^\d{1,3}(?:,\d{3})+(?:\.\d+)?$|^\d+(?:\.\d+)?$")
BOUND_KEYS = {"program", "row", "ours", "peer", "item", "counted", "benchmarks", "rule"}
BOUND_NEEDED = ["program", "row", "ours", "peer", "item", "rule"]


def fail(sentence):
    print(f"bench.sh: {sentence}", file=sys.stderr)
    sys.exit(2)


def read_bound(path, bench_folder=None):
    """The records of the bound list, each a dict with the keys above ("rule" a list of lines)."""
    try:
        text = open(path, encoding="utf-8").read()
    except OSError as error:
        fail(f"cannot read the bound list {path}: {error.strerror}")
    records, current, start = [], None, 0
    name = os.path.basename(path)

    def close():
        if current is None:
            return
        for key in BOUND_NEEDED:
            if key not in current:
                fail(f"{name}: the row listed at line {start} has no \"{key}\"")
        try:
            current["pattern"] = re.compile(current["row"])
        except re.error as error:
            fail(f"{name}: the row at line {start} is not a regular expression ({error})")
        for key in ("ours", "peer"):
            if not COUNT.match(current[key]):
                fail(f"{name}: \"{key}\" at line {start}'s row is not an instruction count: \"{current[key]}\"")
            current[key + "_count"] = float(current[key].replace(",", ""))
        if current["peer_count"] <= 0:
            fail(f"{name}: \"peer\" at line {start}'s row is not above 0")
        if bench_folder is not None and not os.path.exists(os.path.join(bench_folder, current["program"] + ".cpp")):
            fail(f"{name}: no benchmark program \"{current['program']}\" (line {start})")
        if "benchmarks" in current and len(current["benchmarks"].split()) != 2:
            fail(f"{name}: \"benchmarks\" at line {start}'s row needs two names, ours and the peer's")
        records.append(current)

    for number, raw in enumerate(text.splitlines(), 1):
        stripped = raw.strip()
        if stripped.startswith("#"):
            continue
        if not stripped:
            close()
            current = None
            continue
        key, colon, value = raw.partition(":")
        key, value = key.strip(), value.strip()
        if not colon or key not in BOUND_KEYS:
            fail(f"{name}: line {number} is not \"<key>: <value>\" with a key of {', '.join(sorted(BOUND_KEYS))}")
        if current is None:
            current, start = {}, number
        if key == "rule":
            current.setdefault("rule", []).append(value)
        elif key in current:
            fail(f"{name}: \"{key}\" twice in the row listed at line {start}")
        else:
            current[key] = value
    close()
    return records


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
    found = NUMBER.search(target, start if start >= 0 else 0)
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


def read_rows(work, runs, program, pattern):
    """The rows of one program's lines that `pattern` matches (its groups: the row, the value, then
    the rest), in the order they first appear: row -> {"rest": the first run's rest, "values": the
    leading number of each run's value}."""
    rows = {}
    for run in range(1, runs + 1):
        path = os.path.join(work, f"{program}.{run}.out")
        if not os.path.exists(path):
            continue
        for text in open(path, errors="replace"):
            found = pattern.match(ESCAPE.sub("", text).rstrip("\n"))
            if not found:
                continue
            row, value, *rest = found.groups()
            entry = rows.setdefault(row, {"rest": [part or "" for part in rest], "values": []})
            leading = NUMBER.match(value)
            if leading:
                entry["values"].append(float(leading.group()))
    return rows


def collect(work, runs, programs):
    table = []
    for program in programs:
        rows = read_rows(work, runs, program, LINE)
        if not rows:
            table.append([program, "(no ratio line)", "", "", "", "", "?"])
        for row, entry in rows.items():
            values, target = entry["values"], entry["rest"][0]
            median = statistics.median(values) if values else None
            spread = (max(values) - min(values)) / median if values and median else None
            table.append([program, row, peer_of(row), target,
                          "" if median is None else f"{median:.2f}",
                          "" if spread is None else f"{100 * spread:.0f}%",
                          met(median, target)])
    return table


def collect_times(work, runs, programs):
    """[program, row, what, target, median ms, met] of every "time" line, by its first appearance."""
    table = []
    for program in programs:
        for row, entry in read_rows(work, runs, program, TIME).items():
            values = entry["values"]
            what, target = entry["rest"]
            median = statistics.median(values) if values else None
            bound = NUMBER.search(target)
            verdict = "-" if median is None or not bound else ("yes" if median <= float(bound.group()) else "no")
            table.append([program, row, what, target, "" if median is None else f"{median:.4g}", verdict])
    return table


def instruction_counts(work):
    """[program, benchmark, per iteration, per item or byte] of every benchmark run under callgrind."""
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
    return counted


def measured_now(record, counted):
    """Today's "ours against peer" of a bound row from the callgrind runs, or None."""
    if "benchmarks" not in record:
        return None
    found = []
    for name in record["benchmarks"].split():
        entry = next((c for c in counted if c[0] == record["program"] and
                      (c[1] == name or c[1].startswith(name + "/"))), None)
        if entry is None:
            return None
        item = NUMBER.match(entry[3])
        whole = NUMBER.match(entry[2])
        if item:
            found.append((float(item.group()), entry[3].replace(item.group(), "", 1).strip() or "an item"))
        elif whole:
            found.append((float(whole.group()), "an iteration"))
        else:
            return None
    (ours, unit), (peer, peer_unit) = found
    if unit != peer_unit or peer <= 0:
        return f"{ours:,.1f} {unit} against {peer:,.1f} {peer_unit}"
    return f"{ours:,.1f} against {peer:,.1f} {unit} ({ours / peer:.2f})"


def print_table(header, rows):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    for r in [header] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())


def usage():
    """The comment at the top of this file, as the help text."""
    lines = []
    for line in open(__file__, encoding="utf-8").read().splitlines()[1:]:
        if not line.startswith("#"):
            break
        lines.append(line[2:] if line.startswith("# ") else line[1:])
    return "\n".join(lines)


def main(argv):
    if argv and argv[0] in ("-h", "-help", "--help"):
        print(usage())
        return 0
    if len(argv) == 3 and argv[0] == "--check":
        read_bound(argv[1], argv[2])
        return 0
    instructions, bound_path, csv_path = False, None, None
    while argv and argv[0].startswith("--"):
        option = argv.pop(0)
        if option == "--instructions":
            instructions = True
        elif option in ("--bound", "--csv") and argv:
            value = argv.pop(0)
            if option == "--bound":
                bound_path = value
            else:
                csv_path = value
        else:
            fail(f"bench-table.py: unknown option or missing value: {option}")
    if len(argv) < 3 or not argv[1].isdigit() or int(argv[1]) < 1:
        fail("usage: scripts/bench-table.py [--instructions] [--bound <file>] [--csv <file>] <folder> <runs> <program>...")
    work, runs, programs = argv[0], int(argv[1]), argv[2:]
    bound = read_bound(bound_path) if bound_path else []

    table = collect(work, runs, programs)
    # A short row the bound list names is "bound"; one that met its target this run keeps "yes"
    # (and its entry is named below as one that can go).
    matched = {}
    for r in table:
        record = next((b for b in bound if b["program"] == r[0] and b["pattern"].fullmatch(r[1])), None)
        counts = ""
        if record is not None:
            matched.setdefault(id(record), []).append(r)
            if r[6] == "no":
                r[6] = "bound"
                counts = f"{record['ours']} / {record['peer']} {record['item']}"
        r.append(counts)

    header = ["program", "row", "peer", "target", "median ratio", "spread", "met"]
    print_table(header, [r[:7] for r in table])
    met_count = sum(1 for r in table if r[6] == "yes")
    bound_count = sum(1 for r in table if r[6] == "bound")
    print(f"bench.sh: {met_count} of {len(table)} rows at target, {bound_count} bound by a rule, {runs} run(s) each")

    times = collect_times(work, runs, programs)
    if times:
        print()
        print("absolute times (median over the runs)")
        print_table(["program", "row", "one", "target", "median ms", "met"], times)

    counted = instruction_counts(work) if instructions else []
    listed = [b for b in bound if b["program"] in programs]
    if listed:
        print()
        print("rows bound by a rule: instructions per item under callgrind, ours against the peer, and the rule")
        for record in listed:
            rows = matched.get(id(record), [])
            ratio = record["ours_count"] / record["peer_count"]
            shown = ", ".join(r[1] for r in rows) if rows else record["row"]
            print(f"- {record['program']}: {shown}")
            print(f"  {record['ours']} against {record['peer']} {record['item']} ({ratio:.2f})")
            now = measured_now(record, counted)
            if now:
                print(f"  this run under callgrind: {now}")
            if "counted" in record:
                print(f"  counted: {record['counted']}")
            for rule in record["rule"]:
                print(f"  the rule: {rule}")
            if not rows:
                print("  no row of this run matched it: has the row's label changed?")
            for r in rows:
                if r[6] == "yes":
                    print(f"  met this run ({r[4]}, target {r[3]}): its entry can go")

    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header + ["bound: instructions ours / peer"])
    writer.writerows(table)
    if csv_path:
        os.makedirs(os.path.dirname(os.path.abspath(csv_path)), exist_ok=True)
        with open(csv_path, "w") as f:
            f.write(out.getvalue())
    print()
    print(out.getvalue(), end="")

    if instructions:
        print()
        print("instructions under callgrind (single-thread benchmarks; the row's own and its peer's)")
        print_table(["program", "benchmark", "instructions per iteration", "per item or byte"], counted)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
