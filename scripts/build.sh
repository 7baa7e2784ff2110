#!/usr/bin/env bash
# Configures (once) and builds tillhost into build/: scripts/build.sh [build type].
# The build type (RelWithDebInfo when none is given) is chosen only when build/
# is configured here; a configured build/ keeps its own.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits across checkouts in other folders (CI builds a fresh clone each time).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# Precompiled headers are cached too.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${1:-RelWithDebInfo}"
cmake --build build --parallel "$(nproc)"
