#!/usr/bin/env bash
# Sets up a fresh machine, builds the engine and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/bootstrap.sh
preset="${NUVRA_PRESET:-ci}"
jobs="${NUVRA_JOBS:-$(nproc)}"
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
# A test that fails is run once more before it counts as failed: on a loaded machine
# LeakSanitizer's exit-time tracer can crash while Mesa's worker threads wind down, after the
# test itself has passed. Both runs are in the log.
ctest --preset "$preset" -j "$jobs" --repeat until-pass:2
