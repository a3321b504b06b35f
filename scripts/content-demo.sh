#!/usr/bin/env bash
# The content update as a user sees it: builds the player, the demo-data writer and the content
# tool (optimised), writes the demo data and a demo content site, serves the site on 127.0.0.1
# and runs the player twice against it in a fresh persistent folder. The first run downloads
# every group, the second nothing; each prints "nuvra-player: content update: fail state <n>,
# groups <n>, bytes <n>" and the summary line, whose "tables 140/140" counts the start-up tables
# (the two downloaded ones come from the site, which holds the generated tables).
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/bootstrap.sh
jobs="${NUVRA_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target nuvra-player nuvra-demo-data nuvra-content nuvra-tables
work="$(mktemp -d /tmp/nuvra-content-demo-XXXXXX)"
server=""
cleanup() {
  if [[ -n "$server" ]]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
build/release/tools/demo/nuvra-demo-data "$work/bundle" >/dev/null
build/release/tools/content/nuvra-content site "$work/site"
for content in "$work"/site/*/v1; do
  build/release/tools/tables/nuvra-tables gen "$content" >/dev/null
done
build/release/tools/content/nuvra-content serve "$work/site" -seconds 600 >"$work/serve.log" &
server=$!
for _ in $(seq 50); do grep -q "127.0.0.1:" "$work/serve.log" 2>/dev/null && break; sleep 0.1; done
host="$(grep -o '127.0.0.1:[0-9]*' "$work/serve.log")"
mkdir -p "$work/home"
for run in first second; do
  echo "$run run:"
  HOME="$work/home" build/release/apps/player/nuvra-player -bundle "$work/bundle" -prefsFile "$work/prefs.txt" \
    -contentHost "$host" -frames 3000 2>&1 | grep -E "^nuvra-player: (content update|[0-9]+ frames)"
done
