#!/usr/bin/env bash
# Builds the benches into build-bench/ and runs them, or only those named:
#   scripts/bench.sh [queue_bench machine_bench ...]
# Each bench compares with a baseline measured in the same run and prints its
# ratio (or its figure, where it has none) on its last line; bench/README.md
# says what each one compares. They are built as scripts/run.sh builds the
# program users run (RelWithDebInfo), not as the test build (Check, -O1), in a
# folder of their own. BENCH_CPUS=2-7 keeps the builds and benches on those
# cores, off the ones other timing work uses; by default they run anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export QT_QPA_PLATFORM=offscreen
all=(all_polls_bench archive_bench calendar_bench commerr_bench consolidate_bench grid_bench history_bench link_bench machine_bench
     queue_bench report_bench schedule_bench startup_bench store_bench stream_bench table_bench)
benches=("${@:-${all[@]}}")
pin=()
[ -z "${BENCH_CPUS:-}" ] || pin=(taskset -c "$BENCH_CPUS")
[ -f build-bench/build.ninja ] || "${pin[@]}" cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# startup_bench depends on the tillhost it launches, so it is built with it.
"${pin[@]}" cmake --build build-bench --parallel "${BENCH_JOBS:-$(nproc)}" --target "${benches[@]}"
# Google Benchmark programs: a short minimum time per benchmark keeps each
# run to a few seconds; the others set their own repetitions (grid_bench and
# report_bench time a fixed number of runs after an untimed one, whatever this
# says).
quick=(--benchmark_min_time=0.05)
for bench in "${benches[@]}"; do
    echo "== $bench"
    case $bench in
    grid_bench | report_bench | stream_bench) "${pin[@]}" build-bench/bin/"$bench" "${quick[@]}" ;;
    *) "${pin[@]}" build-bench/bin/"$bench" ;;
    esac
done
