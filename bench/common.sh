# The start the benchmarks share: where the program is, a work folder that
# holds the year log (generated on the spot, never kept in the tree), and a
# CPU timer. Sourced:
#
#   . "$(dirname "$0")/common.sh" [build-dir] [work-dir]
set -euo pipefail
# A fixed "now", so that reports of different runs can be compared.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1772694249}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
work=${2:-$(mktemp -d)}
gen=${GEN_BINKD_LOG:-$here/bench/gen_binkd_log.py}
mkdir -p "$work"
cd "$work"
[ -f year.log ] || python3 "$gen" year.log --days 365 --per-day 240 --start 2025-01-01

# cpu_seconds RUNS COMMAND [ARG...]: the median CPU time, user plus system,
# of RUNS runs of the command (its output thrown away). CPU time rather
# than wall time, as the machines these run on are shared.
cpu_seconds() {
  local runs=$1 i t TIMEFORMAT='%3U %3S'
  shift
  for ((i = 0; i < runs; i++)); do
    t=$({ time "$@" >/dev/null 2>&1; } 2>&1)
    awk '{ print $1 + $2 }' <<<"$t"
  done | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
