#!/usr/bin/env bash
# Sets up a fresh machine, builds the player and the demo-data writer (optimised), writes the
# demo data and runs the player on it headless. Extra arguments go to the player, their relative
# paths taken from the folder this is run from; without "-frames" it runs 300 frames and quits
# (with "-desktop", in a desktop window, it runs until the window is closed).
# The engine's log goes to build/release/play.log unless "-logFile" names another file.
set -euo pipefail
# -h, -help, --help: the comment at the top of this file, on stdout.
case "${1:-}" in -h | -help | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;; esac
# The player's options that name a file or a folder, without case as the player reads them: their
# relative values are made absolute against the user's folder before the script changes folder.
path_options=" bundle prefsfile device scenario writeframes writelastframe photoalbum audioout logfile webcamframes microphone "
user_folder="$PWD"
arguments=()
frames=(-frames 300)
log=(-logFile "build/release/play.log")
path_next=0
for argument in "$@"; do
  if [[ $path_next -eq 1 ]]; then
    path_next=0
    if [[ -n "$argument" && "$argument" != /* && "$argument" != -* ]]; then argument="$user_folder/$argument"; fi
    arguments+=("$argument")
    continue
  fi
  name="${argument#-}"
  name="${name#-}"
  name="${name%%=*}"
  name="${name,,}"
  if [[ "$argument" == -* ]]; then
    case "$name" in frames | desktop) frames=() ;; logfile) log=() ;; esac
    if [[ "$path_options" == *" $name "* ]]; then
      if [[ "$argument" == *=* ]]; then
        value="${argument#*=}"
        if [[ -n "$value" && "$value" != /* ]]; then argument="${argument%%=*}=$user_folder/$value"; fi
      else
        path_next=1
      fi
    fi
  fi
  arguments+=("$argument")
done
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/bootstrap.sh
jobs="${NUVRA_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target nuvra-player nuvra-demo-data
bundle="build/release/demo"
build/release/tools/demo/nuvra-demo-data "$bundle"
status=0
build/release/apps/player/nuvra-player -bundle "$bundle" "${frames[@]}" "${log[@]}" "${arguments[@]}" || status=$?
if [[ ${#log[@]} -gt 0 && -f "${log[1]}" ]]; then echo "play.sh: the engine's log is in $root/${log[1]}"; fi
exit "$status"
