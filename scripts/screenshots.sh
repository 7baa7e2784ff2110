#!/usr/bin/env bash
# Makes the pictures in docs/ offscreen: the machine form with its port chooser,
# the schedule calendar, a running schedule, and the Communicate window of a
# poll that failed for good and of one waiting for its deferred retry
# (docs/screens.md shows them).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --parallel "${JOBS:-$(nproc)}" --target tillshots
build/bin/tillshots docs
