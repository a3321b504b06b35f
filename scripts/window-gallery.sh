#!/usr/bin/env bash
# Every game window as a player sees it: builds the game UI frame tests (optimised, the
# release-tests preset) and runs them in one process in a work folder, where each window's test
# opens its window on the window bench over its fixture data at 1136 x 640 and writes its frame
# (window-<id>[-<state>].png). The frames are copied into build/window-gallery/ (or the folder
# "--out <folder>" names, made when missing) beside index.html, a contact sheet with each frame's
# window number, the window's class and what it is for (the first sentence of the class's header),
# and the folder is printed. A test that fails is named, and the frames made are kept; the script
# then exits 1. The work folder in /tmp is removed at the end.
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
user_folder="$PWD"
out=""
case "${1:-}" in
  "") ;;
  --out)
    if [[ $# -lt 2 || -z "$2" ]]; then echo "window-gallery.sh: --out needs a folder" >&2; exit 2; fi
    out="$2"
    shift 2
    ;;
  --out=*)
    out="${1#--out=}"
    if [[ -z "$out" ]]; then echo "window-gallery.sh: --out needs a folder" >&2; exit 2; fi
    shift
    ;;
esac
if [[ $# -gt 0 ]]; then echo "window-gallery.sh: unknown argument '$1' (see --help)" >&2; exit 2; fi
if [[ -n "$out" && "$out" != /* ]]; then out="$user_folder/$out"; fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
out="${out:-$root/build/window-gallery}"
mkdir -p "$out"
scripts/bootstrap.sh
jobs="${NUVRA_JOBS:-$(nproc)}"
cmake --preset release-tests >/dev/null
cmake --build --preset release-tests -j "$jobs" --target game_ui_gles_tests
tests="$root/build/release-tests/tests/game/ui/gles/game_ui_gles_tests"
work="$(mktemp -d /tmp/nuvra-window-gallery-XXXXXX)"
trap 'rm -rf "$work"' EXIT
status=0
(cd "$work" && "$tests" >"$work/tests.log" 2>&1) || status=$?
if [[ $status -ne 0 ]]; then
  grep -E '^\[  FAILED  \] ' "$work/tests.log" | sort -u >&2 || true
  echo "window-gallery: the frame tests ended with status $status; the frames made are kept" >&2
fi
rm -f "$out"/window-*.png
shopt -s nullglob
frames=("$work"/window-*.png "$work"/window[0-9]*.png)
if [[ ${#frames[@]} -eq 0 ]]; then echo "window-gallery: no window frame was written" >&2; exit 1; fi
cp "${frames[@]}" "$out/"
# The contact sheet: a frame of 1136 x 640 pixels per window and state, in window order.
python3 - "$out" "$root" <<'EOF'
import glob, html, os, re, struct, sys

out, root = sys.argv[1], sys.argv[2]

def size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else (0, 0)

def window_class(number):
    # The view whose header says its window id, and the first line of that header's comment.
    pattern = re.compile(r"kWindowId\s*=\s*%d\s*;" % number)
    for header in sorted(glob.glob(os.path.join(root, "game/features/*/views/*.h"))):
        with open(header, encoding="utf-8") as f:
            text = f.read()
        if pattern.search(text):
            comment = []
            for line in text.splitlines():
                if not line.startswith("//"):
                    break
                comment.append(line[2:].strip())
            words = " ".join(comment)
            words = words.split(": ", 1)[1] if ": " in words[:80] else words
            sentence = re.split(r"(?<=[a-z)])\. ", words, maxsplit=1)[0].rstrip(".")
            return os.path.splitext(os.path.basename(header))[0], sentence
    return "", ""

rows = []
for path in glob.glob(os.path.join(out, "window*.png")):
    name = os.path.basename(path)
    match = re.match(r"window-?(\d+)(?:-(.*))?\.png$", name)
    if not match or size(path) != (1136, 640):
        os.remove(path)
        continue
    number, state = int(match.group(1)), match.group(2) or ""
    klass, purpose = window_class(number)
    rows.append((number, state, name, klass, purpose))
rows.sort()
cells = []
for number, state, name, klass, purpose in rows:
    title = "Window %d" % number + (" (%s)" % state if state else "")
    cells.append(
        '<figure><a href="%s"><img src="%s" width="568" height="320" alt="%s"></a>'
        "<figcaption><b>%s</b> %s<br>%s</figcaption></figure>"
        % (name, name, html.escape(title), html.escape(title), html.escape(klass or "(class not found)"),
           html.escape(purpose)))
with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
    f.write("<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Nuvra windows</title>\n"
            "<style>body{font-family:sans-serif;background:#222;color:#eee}figure{display:inline-block;"
            "margin:8px;width:568px;vertical-align:top}img{border:1px solid #555}</style></head><body>\n"
            "<h1>Nuvra windows at 1136 x 640</h1>\n%s\n</body></html>\n" % "\n".join(cells))
print("window-gallery: %d frames" % len(rows))
EOF
echo "$out"
exit $((status == 0 ? 0 : 1))
