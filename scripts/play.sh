#!/usr/bin/env bash
# Sets up a fresh machine, builds the player and the demo-data writer (optimised), writes the
# demo data and runs the player on it headless. Extra arguments go to the player; without
# "-frames" it runs 300 frames and quits.
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/bootstrap.sh
jobs="${NUVRA_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target nuvra-player nuvra-demo-data
bundle="build/release/demo"
build/release/tools/demo/nuvra-demo-data "$bundle"
frames=(-frames 300)
for argument in "$@"; do
  case "$argument" in -frames | --frames | -frames=* | --frames=*) frames=() ;; esac
done
exec build/release/apps/player/nuvra-player -bundle "$bundle" "${frames[@]}" "$@"
