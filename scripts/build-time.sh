#!/usr/bin/env bash
# Measures what a fresh machine pays: clones the checked-out commit into a
# temporary folder, runs scripts/test.sh there with ccache off (a cold build
# and every test) and prints the wall time, the CPU time and ninja's ten
# slowest steps. On a machine of N cores: taskset -c 0,...,N-1 scripts/build-time.sh
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$source_dir" rev-parse HEAD)"
work="$(mktemp -d "${TMPDIR:-/tmp}/tillhost-build-time.XXXXXX")"
# Run as root, the tests start tillhost as another user, who must reach the program.
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT

git clone --quiet --no-checkout "$source_dir" "$work/tillhost"
git -C "$work/tillhost" checkout --quiet "$commit"
echo "Commit $commit on $(nproc) cores, in $work/tillhost"

export CCACHE_DISABLE=1
status=0
TIMEFORMAT='%R %U %S'
{ time "$work/tillhost/scripts/test.sh" > "$work/test.log" 2>&1 || status=$?; } 2> "$work/time"
tail -n 3 "$work/test.log"
read -r wall user sys < "$work/time"

log="$work/tillhost/build/.ninja_log"
echo
echo "Wall time:   $(awk -v s="$wall" 'BEGIN { printf "%.1f min", s / 60 }')"
echo "CPU time:    $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f min (user %.1f + sys %.1f)", (u + s) / 60, u / 60, s / 60 }')"
if [ -f "$log" ]; then
  # Lines: start end mtime output command-hash, in milliseconds; a step with
  # several outputs has a line for each.
  awk '!/^#/ && !seen[$1 " " $2 " " $5]++ { n++; if ($2 > last) last = $2; total += $2 - $1 }
       END { printf "Build steps: %d, %.1f min from first to last, %.1f min summed\n", n, last / 60000, total / 60000 }' "$log"
  echo "Ten slowest steps (s):"
  awk '!/^#/ && !seen[$1 " " $2 " " $5]++ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$log" | sort -rn | head -n 10
fi
exit "$status"
