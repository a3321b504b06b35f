#!/usr/bin/env bash
# Lists the functions of the game's and the engine's libraries that nothing in the player reaches:
# the ones the linker drops from nuvra-player when it keeps only what the program's entry points,
# its start-up registrations (static constructors) and the tables these fill (vtables, class and
# command tables) lead to. It reads the sanitizer build of scripts/test.sh (build/ci, the ci preset:
# every function in a section of its own; configured when missing, the player and the script
# assembly built), links the player once more from its objects with --gc-sections
# --print-gc-sections, and reads what the linker removed:
# - a shared library of the tree stands for its objects (an archive of a static tree, whole);
# - every library of the player is linked whole, as the shared libraries of the sanitizer build
#   are loaded whole: a source's registrations run even when nothing names its symbols;
# - the symbols the demo's script assembly (NuvraGameScript.so, loaded at run time) takes from the
#   player are roots, as the player's exports are;
# - inline functions and template instances (weak symbols: one copy for every library that uses
#   them) are left out of the lists and only counted, and so are sections that are no function;
# - the sanitizer registers every global variable of an object, so a function that only a table
#   nothing reaches names (a static array of function pointers) counts as reached.
# It prints, per library of game/ and engine/ (most dropped first), the count and the functions
# (demangled), then the game's total. It fails when a function of game/ is dropped that the
# allowed list (scripts/unreached-allowed.txt: "<library>: <function> -- <reason>", one a line,
# "#" comments) does not name; it names the allowed lines that no longer drop (wired or removed:
# take them out).
#
# Usage: scripts/unreached.sh [--build DIR] [--no-build] [--allowed FILE] [--counts] [--write-allowed]
#                              [--self-test]
#   --build DIR      a configured build folder compiled with -ffunction-sections, of shared
#                    libraries or archives (default build/ci); NUVRA_JOBS sets the jobs (nproc)
#   --no-build       reads the build folder as it is (nuvra-player and the script assembly built)
#   --allowed FILE   the allowed list (default scripts/unreached-allowed.txt)
#   --counts         prints the counts per library, not the functions
#   --write-allowed  rewrites the allowed list from this run: lines that still drop keep their
#                    reasons, the new ones go under "not yet wired or judged"; review the diff
#   --self-test      runs the report on a small program in a temporary folder
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build=build/ci
allowed=scripts/unreached-allowed.txt
counts=0
write=0
configure=1
self_test=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) [ $# -ge 2 ] || { echo "unreached: --build needs a folder" >&2; exit 2; }; build="$2"; shift ;;
    --allowed) [ $# -ge 2 ] || { echo "unreached: --allowed needs a file" >&2; exit 2; }; allowed="$2"; shift ;;
    --no-build) configure=0 ;;
    --self-test) self_test=1 ;;
    --counts) counts=1 ;;
    --write-allowed) write=1 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unreached: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
jobs="${NUVRA_JOBS:-$(nproc)}"

# The self-test: a player of one source, a game library (a function reached from the entry point,
# one reached only by a start-up registration in a source nothing names, one only the script
# module takes, a template instance and two functions nothing reaches), an engine library with one
# function nothing reaches, and the script module; the link line in a build.ninja of its own.
if [ "$self_test" -eq 1 ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/game/x" "$scratch/engine/y" "$scratch/apps/player" "$scratch/tools/demo/assembly"
  cat > "$scratch/game/x/a.cpp" <<'CPP'
template <class T> T Twice(T value) { return value + value; }
int Reached() { return 1; }
int Unreached() { return Twice(2); }
int TakenByModule() { return 3; }
CPP
  cat > "$scratch/game/x/b.cpp" <<'CPP'
int Registered() { return 5; }
int NotInPlayer() { return 6; }
int (*table)() = nullptr;
struct Registration { Registration() { table = &Registered; } } registration;
CPP
  echo 'int EngineUnreached() { return 7; }' > "$scratch/engine/y/c.cpp"
  echo 'int Reached(); int main() { return Reached() - 1; }' > "$scratch/main.cpp"
  echo 'int TakenByModule(); int ModuleEntry() { return TakenByModule(); }' > "$scratch/module.cpp"
  (
    cd "$scratch"
    for source in game/x/a game/x/b engine/y/c main; do c++ -c -O0 -ffunction-sections -fPIC "$source.cpp" -o "$source.o"; done
    ar rcs game/x/libnuvra_game_x.a game/x/a.o game/x/b.o
    ar rcs engine/y/libnuvra_engine_y.a engine/y/c.o
    c++ -c -fPIC module.cpp -o module.o
    c++ -shared -fPIC module.o -o tools/demo/assembly/NuvraGameScript.so
  )
  run() { "$0" --build "$scratch" --no-build --allowed "$scratch/allowed.txt" "$@"; }
  fail() { echo "unreached: self-test ($linker, $layout): $1" >&2; exit 1; }
  # Each linker the build may take prints its removed sections in its own way.
  for linker in default mold lld; do
    flag=""
    if [ "$linker" != default ]; then
      flag="-fuse-ld=$linker"
      c++ "$flag" "$scratch/main.o" "$scratch/game/x/a.o" -o "$scratch/probe" 2>/dev/null || continue
    fi
  # Archives (this script's own build) and shared libraries in a folder of their own, the engine's
  # linked only by the script assembly (the sanitizer build's): both read alike.
  for layout in archives shared; do
    if [ "$layout" = archives ]; then
      cat > "$scratch/build.ninja" <<NINJA
rule link
  command = \$line
build apps/player/nuvra-player: link main.o game/x/libnuvra_game_x.a engine/y/libnuvra_engine_y.a
  line = : && c++ $flag -rdynamic main.o -o apps/player/nuvra-player game/x/libnuvra_game_x.a engine/y/libnuvra_engine_y.a game/x/libnuvra_game_x.a && :
build nuvra-player: phony apps/player/nuvra-player
build tools/demo/assembly/NuvraGameScript.so: link module.o
  line = : && c++ $flag -fPIC -shared -o tools/demo/assembly/NuvraGameScript.so module.o && :
build nuvra_demo_script_assembly: phony tools/demo/assembly/NuvraGameScript.so
NINJA
    else
      cat > "$scratch/build.ninja" <<NINJA
rule link
  command = \$line
build lib/libnuvra_engine_y.so: link engine/y/c.o
  line = : && c++ $flag -fPIC -shared -Wl,-soname,libnuvra_engine_y.so -o lib/libnuvra_engine_y.so engine/y/c.o && :
build lib/libnuvra_game_x.so: link game/x/a.o game/x/b.o
  line = : && c++ $flag -fPIC -shared -Wl,-soname,libnuvra_game_x.so -o lib/libnuvra_game_x.so game/x/a.o game/x/b.o -lm && :
build apps/player/nuvra-player: link main.o lib/libnuvra_game_x.so
  line = : && c++ $flag -Wl,--export-dynamic -rdynamic main.o -o apps/player/nuvra-player lib/libnuvra_game_x.so && :
build nuvra-player: phony apps/player/nuvra-player
build tools/demo/assembly/NuvraGameScript.so: link module.o lib/libnuvra_engine_y.so
  line = : && c++ $flag -fPIC -shared -o tools/demo/assembly/NuvraGameScript.so module.o lib/libnuvra_engine_y.so && :
build nuvra_demo_script_assembly: phony tools/demo/assembly/NuvraGameScript.so
NINJA
    fi
    echo 'nuvra_game_x: Unreached() -- reached by nothing yet' > "$scratch/allowed.txt"
    report="$(run)" && fail "passed with NotInPlayer() dropped and not allowed"
    want=$'nuvra_game_x (game/): 2 dropped\n  NotInPlayer()\n  Unreached()\nnuvra_engine_y (engine/): 1 dropped\n  EngineUnreached()'
    [[ "$report" == "$want"* ]] || fail "unexpected report:"$'\n'"$report"
    grep -q '^unreached: 2 game functions and 1 engine functions dropped .*(1 dropped inline' <<<"$report" || fail "wrong totals: $report"
    grep -q '^unreached: dropped and not allowed: nuvra_game_x: NotInPlayer()$' <<<"$report" || fail "new function not named: $report"
    echo 'nuvra_game_x: Gone() -- removed since' >> "$scratch/allowed.txt"
    echo 'nuvra_game_x: NotInPlayer() -- kept for the tools' >> "$scratch/allowed.txt"
    report="$(run --counts)" || fail "failed with every dropped function allowed: $report"
    grep -q '^unreached: no longer dropped .*: nuvra_game_x: Gone()$' <<<"$report" || fail "stale line not named: $report"
    echo 'nuvra_game_x: Reason()' >> "$scratch/allowed.txt"
    report="$(run 2>&1)" && fail "passed with a line that gives no reason"
    grep -q 'allowed.txt:4: not' <<<"$report" || fail "bad line not named: $report"
    done
    echo "unreached: self-test passed with the $linker linker (archives and shared libraries)"
  done
  exit 0
fi

if [ "$configure" -eq 1 ] && [ ! -f "$build/CMakeCache.txt" ]; then
  [ "$build" = build/ci ] || { echo "unreached: $build is not a configured build folder" >&2; exit 2; }
  cmake --preset ci >/dev/null
fi
if [ -f "$build/CMakeCache.txt" ] && ! grep -q -- '-ffunction-sections' "$build/CMakeCache.txt"; then
  echo "unreached: $build is not compiled with -ffunction-sections (configure it again: cmake --preset ci)" >&2
  exit 2
fi
if [ "$configure" -eq 1 ]; then
  cmake --build "$build" -j "$jobs" --target nuvra-player nuvra_demo_script_assembly >/dev/null
fi

exec python3 - "$root" "$build" "$allowed" "$counts" "$write" <<'PY'
import os, re, shlex, subprocess, sys
from collections import defaultdict

root, build, allowed_path, counts_only, write = sys.argv[1:6]
build = os.path.abspath(build)
GROUP = "not yet wired or judged (to be gone through)"

# Every command ninja runs for the player ("cd <folder> && <compiler> ... -o <output> ..."), the
# player's link line the last of them.
def split_command(line):
    here, tokens = build, []
    for part in line.split(" && "):
        if part.startswith("cd "):
            here = os.path.join(build, shlex.split(part)[1])
        elif " -o " in part:
            tokens = shlex.split(part)
    return here, tokens
def commands_of(target):
    return subprocess.run(["ninja", "-C", build, "-t", "commands", target],
                          check=True, capture_output=True, text=True).stdout.strip().splitlines()
commands = commands_of("nuvra-player")
folder, tokens = split_command(commands[-1])
# The script assembly, loaded by the player at run time, brings the tree's shared libraries it links
# (a static build links their archives into the player itself).
module_commands = commands_of("nuvra_demo_script_assembly")
def output_of(tokens):
    return tokens[tokens.index("-o") + 1] if "-o" in tokens else ""
def ours_path(here, token):
    if token.startswith("-"):
        return None
    path = os.path.normpath(os.path.join(here, token))
    return path if path.startswith(build + os.sep) else None

# A shared library of the tree (the sanitizer build's) stands for its objects: its link line
# names them, the tree's shared libraries it links and the system's libraries.
shared = {}   # library path -> (objects, the tree's libraries, the system's libraries)
for line in commands + module_commands:
    here, parts = split_command(line)
    if "-shared" not in parts:
        continue
    target = ours_path(here, output_of(parts))
    if target is None:
        continue
    objects, libraries, system = [], [], []
    skip = False
    for token in parts[1:]:
        if skip:
            skip = False
            continue
        if token == "-o":
            skip = True
            continue
        path = ours_path(here, token)
        if token.endswith(".o") and path:
            objects.append(path)
        elif (token.endswith(".so") or token.endswith(".a")) and path:
            libraries.append(path)
        elif token.startswith("-l") or (not token.startswith("-") and re.search(r"\.(so(\.[0-9]+)*|a)$", token)):
            system.append(token)
    shared[target] = (objects, libraries, system)

# Every library of ours linked whole once, where the first of them stood: an archive whole, a
# shared library as its objects, with the tree's libraries it links in turn; the export of every
# symbol (which keeps them all) left out.
ours, objects_of, system, rest, placed = [], {}, [], [], False
def take(path):
    if path in ours:
        return
    ours.append(path)
    if path in shared:
        objects, libraries, needed = shared[path]
        objects_of[path] = objects
        for token in needed:
            if token not in system:
                system.append(token)
        for library in libraries:
            take(library)
for token in tokens:
    if token in ("-rdynamic", "-Wl,--export-dynamic", "-Wl,-E", "-Wl,--whole-archive", "-Wl,--no-whole-archive"):
        continue
    path = ours_path(folder, token)
    if path and (token.endswith(".a") or token.endswith(".so")):
        take(path)
        if not placed:
            rest.append("@OURS@")
            placed = True
        continue
    rest.append(token)
module_folder, module_tokens = split_command(module_commands[-1])
module_path = ours_path(module_folder, output_of(module_tokens))
for token in module_tokens:
    path = ours_path(module_folder, token)
    if path and path != module_path and path in shared:
        take(path)
output = os.path.join(build, "apps/player/nuvra-player-reached")
for i, token in enumerate(rest):
    if token == "-o":
        rest[i + 1] = output
module = os.path.join(build, "tools/demo/assembly/NuvraGameScript.so")
wanted = subprocess.run(["nm", "-D", "--undefined-only", module], check=True, capture_output=True,
                        text=True).stdout.split()
roots = os.path.join(build, "unreached-roots.txt")
with open(roots, "w") as out:
    for name in sorted(set(w for w in wanted if w not in ("U", "w", "v") and "@" not in w)):
        out.write("--export-dynamic-symbol=%s\n" % name)
archives = [path for path in ours if path not in objects_of]
library_objects = [o for path in ours if path in objects_of for o in objects_of[path]]
at = rest.index("@OURS@")
rest[at:at + 1] = (library_objects + (["-Wl,--whole-archive"] + archives + ["-Wl,--no-whole-archive"] if archives else [])
                   + [token for token in system if token not in rest])
rest += ["-Wl,--gc-sections", "-Wl,--print-gc-sections", "-Wl,@" + roots]
linked = subprocess.run(rest, cwd=folder, capture_output=True, text=True)
if linked.returncode != 0:
    sys.stderr.write(linked.stderr[-4000:])
    sys.exit("unreached: the player's link with --gc-sections failed")

# Which library of ours a dropped section's file belongs to ("game" or "engine" and its name): an
# archive by its folder, a shared library's object by the object's folder.
def name_of(path):
    base = os.path.basename(path)
    return base[3:].rsplit(".", 1)[0]
def top_of(path):
    return os.path.relpath(path, build).split(os.sep)[0]
library_of = {}
for path in ours:
    for member in objects_of.get(path, [path]):
        library_of[member] = (top_of(member), name_of(path))
# Weak (inline, template) and local function symbols per library: which dropped section is what.
weak = defaultdict(set)
for path in ours:
    files = objects_of.get(path, [path])
    top, name = library_of[files[0]] if files else ("", "")
    if top not in ("game", "engine"):
        continue
    listed = subprocess.run(["nm", "--defined-only"] + files, capture_output=True, text=True).stdout
    for entry in listed.splitlines():
        parts = entry.split()
        if len(parts) == 3 and parts[1] in ("W", "V", "u"):
            weak[name].add(parts[2])

REMOVED = re.compile(r"removing unused section (?:'(\S+)' in file '(\S+)'|(\S+):\((\S+)\))")
dropped = defaultdict(set)   # library -> mangled names
filtered = 0
tops = {}
for entry in (linked.stdout + linked.stderr).splitlines():
    found = REMOVED.search(entry)
    if not found:
        continue
    section, origin = (found.group(1), found.group(2)) if found.group(1) else (found.group(4), found.group(3))
    owner = library_of.get(os.path.normpath(os.path.join(folder, origin.split("(")[0])))
    if owner is None or owner[0] not in ("game", "engine"):
        continue
    top, name = owner
    tops[name] = top
    section = section.split("[")[0]   # the GNU linker adds the section's group: ".text.x[x]"
    if not section.startswith(".text."):
        continue
    symbol = re.sub(r"^\.text\.(unlikely\.|hot\.|startup\.|exit\.)?", "", section)
    if symbol in weak[name]:
        filtered += 1
        continue
    dropped[name].add(symbol)

mangled = sorted({s for names in dropped.values() for s in names})
plain = subprocess.run(["c++filt"], input="\n".join(mangled), capture_output=True, text=True,
                       check=True).stdout.splitlines()
demangled = dict(zip(mangled, plain))
functions = {name: sorted({demangled[s] for s in names}) for name, names in dropped.items()}

for name in sorted(functions, key=lambda n: (-len(functions[n]), n)):
    print("%s (%s/): %d dropped" % (name, tops[name], len(functions[name])))
    if counts_only != "1":
        for function in functions[name]:
            print("  " + function)
game = {(n, f) for n, fs in functions.items() if tops[n] == "game" for f in fs}
engine = sum(len(fs) for n, fs in functions.items() if tops[n] == "engine")
print("unreached: %d game functions and %d engine functions dropped from nuvra-player "
      "(%d dropped inline or template functions not listed)" % (len(game), engine, filtered))

# The allowed list: "<library>: <function> -- <reason>".
allowed, reasons = set(), {}
if os.path.exists(allowed_path):
    with open(allowed_path) as listed:
        for number, text in enumerate(listed, 1):
            text = text.rstrip("\n")
            if not text.strip() or text.lstrip().startswith("#"):
                continue
            head, sep, reason = text.rpartition(" -- ")
            library, colon, function = head.partition(": ")
            if not sep or not colon or not reason.strip():
                sys.exit("unreached: %s:%d: not \"<library>: <function> -- <reason>\"" % (allowed_path, number))
            allowed.add((library, function))
            reasons[(library, function)] = reason

if write == "1":
    judged = sorted(k for k in game if k in reasons and reasons[k] != "to be gone through")
    pending = sorted(k for k in game if k not in judged)
    with open(allowed_path, "w") as out:
        out.write("# Functions of game/ that scripts/unreached.sh finds dropped from nuvra-player (nothing in\n"
                  "# the player reaches them) and allows: \"<library>: <function> -- <reason>\", one a line.\n"
                  "# Wire a function into the game or remove it, then take its line out; add one only with a\n"
                  "# reason why the player does without it.\n"
                  "# Reasons: \"only <caller> calls it\" names a dropped function that reaches it (it goes with that\n"
                  "# one); \"compiler-made\" marks a lambda or standard-library instance the compiler made for the\n"
                  "# function it names.\n")
        last = None
        for library, function in judged:
            if library != last:
                out.write("\n# %s: judged\n" % library)
                last = library
            out.write("%s: %s -- %s\n" % (library, function, reasons[(library, function)]))
        out.write("\n# %s:\n" % GROUP)
        for library, function in pending:
            out.write("%s: %s -- to be gone through\n" % (library, function))
    print("unreached: wrote %s (%d lines)" % (allowed_path, len(game)))
    sys.exit(0)

gone = sorted(allowed - game)
for library, function in gone:
    print("unreached: no longer dropped (take its line out of %s): %s: %s" % (allowed_path, library, function))
new = sorted(game - allowed)
for library, function in new:
    print("unreached: dropped and not allowed: %s: %s" % (library, function))
if new:
    print("unreached: %d game functions nothing in the player reaches: wire them into the game, remove "
          "them, or add them to %s with a reason" % (len(new), allowed_path))
    sys.exit(1)
PY
