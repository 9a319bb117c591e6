#!/usr/bin/env bash
# Reading speed of the real program over a year of a binkp mailer's log
# (about 100 MB, interleaved sessions tagged with their process id).
#
#   bench/read_speed.sh [build-dir] [work-dir]
#
# Run 1 reads the whole year for a day, a month and an all statistic and
# writes the index; run 2 wants one day only (SKIPEND) and seeks to it.
. "$(dirname "$0")/common.sh"
cp "$here/msd/binkd.msd" binkd.msd
cat > full.cfg <<CFG
MAILERLOG ./year.log MSDFILE=./binkd.msd TASKNR=1 CREATE=2025 INDEX=./year.idx
DAY 15
MONTH 6
YEAR 2025
STATISTIC MAILER INOUT DAY ./day.txt
STATISTIC MAILER INOUT MONTH ./month.txt
STATISTIC MAILER INOUT ALL ./all.txt
CFG
cat > oneday.cfg <<CFG
MAILERLOG ./year.log MSDFILE=./binkd.msd TASKNR=1 CREATE=2025 INDEX=./year.idx
DAY 15
MONTH 6
YEAR 2025
SKIPEND
STATISTIC MAILER INOUT DAY ./oneday.txt
CFG
size=$(stat -c %s year.log)
rm -f year.idx
t0=$(date +%s.%N); "$build/norvek" -CFG:full.cfg >/dev/null; t1=$(date +%s.%N)
"$build/norvek" -CFG:oneday.cfg >/dev/null; t2=$(date +%s.%N)
python3 - "$size" "$t0" "$t1" "$t2" <<PY
import sys
size, t0, t1, t2 = int(sys.argv[1]), *map(float, sys.argv[2:])
full, day = t1 - t0, t2 - t1
print(f"log {size/1e6:.1f} MB: full read {full:.2f} s ({size/1e6/full:.0f} MB/s), "
      f"one day with the index {day:.3f} s ({full/day:.0f}x faster)")
PY
cmp -s day.txt oneday.txt && echo "the day report is the same either way" || echo "DIFFERENT day reports"
