#!/usr/bin/env bash
# A one-day run over a rotated set of a year's binkp log, before and after
# one more rotation: lines read and CPU time.
#
#   bench/rotation.sh [build-dir] [work-dir]
#
# The year is cut into four quarters as logrotate would leave them
# (binkd, binkd.1, binkd.2.gz, binkd.3.gz; gzip keeps each file's time).
# Three ways to declare them: the pattern with INDEXDIR= (indexes follow
# their files), and four lines with INDEX= per name (indexes tied to the
# names, as before the pattern existed).
. "$(dirname "$0")/common.sh"
cp "$here/msd/binkd.msd" binkd.msd
rm -rf set idx names && mkdir -p set idx names

# quarter FIRST-MONTH LAST-MONTH FILE: those months of the year log, the
# file's time that of its last line.
quarter() {
  awk -v a="$1" -v b="$2" 'BEGIN { split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", m, " ");
    for (i = 1; i <= 12; i++) n[m[i]] = i }
    { k = n[substr($0, 6, 3)]; if (k >= a && k <= b) print }' year.log > "$3"
  local last; last=$(tail -n 1 "$3" | awk '{ print substr($0, 3, 2), substr($0, 6, 3), "2025", substr($0, 10, 8) }')
  touch -d "$last" "$3"
}
quarter 1 3 set/binkd.3; gzip -f set/binkd.3
quarter 4 6 set/binkd.2; gzip -f set/binkd.2
quarter 7 9 set/binkd.1
quarter 10 12 set/binkd

cat > set.cfg <<CFG
MAILERLOG ./set/binkd* MSDFILE=./binkd.msd TASKNR=1 CREATE=FILE INDEXDIR=./idx
DAY 30
MONTH 12
YEAR 2025
SKIPEND
STATISTIC MAILER INOUT DAY ./set-day.txt
CFG
{
  echo "MAILERLOG ./set/binkd.3.gz MSDFILE=./binkd.msd TASKNR=1 CREATE=2025"
  echo "MAILERLOG ./set/binkd.2.gz MSDFILE=./binkd.msd TASKNR=1 CREATE=2025"
  echo "MAILERLOG ./set/binkd.1 MSDFILE=./binkd.msd TASKNR=1 CREATE=2025 INDEX=./names/binkd.1.idx"
  echo "MAILERLOG ./set/binkd MSDFILE=./binkd.msd TASKNR=1 CREATE=2025 INDEX=./names/binkd.idx"
  printf 'DAY 30\nMONTH 12\nYEAR 2025\nSKIPEND\nSTATISTIC MAILER INOUT DAY ./names-day.txt\n'
} > names.cfg

# run CFG: "<lines read> lines, <CPU seconds> s" of one run.
run() {
  local lines; lines=$("$build/norvek" -CFG:"$1" 2>/dev/null | sed -n 's/^\([0-9]*\) lines\? w.* read\.$/\1/p')
  echo "$lines lines, $(cpu_seconds 3 "$build/norvek" -CFG:"$1") s"
}

"$build/norvek" -CFG:set.cfg >/dev/null 2>&1      # the first run makes the indexes
"$build/norvek" -CFG:names.cfg >/dev/null 2>&1
echo "before the rotation: pattern + INDEXDIR= $(run set.cfg); INDEX= by name $(run names.cfg)"

# The next weekly rotation (delaycompress): .3.gz drops out, binkd.1 is
# compressed, binkd becomes binkd.1, a new binkd begins.
mv set/binkd.2.gz set/binkd.3.gz
gzip -f set/binkd.1 && mv set/binkd.1.gz set/binkd.2.gz
mv set/binkd set/binkd.1
echo "  31 Dec 00:00:05 [9999] BEGIN, binkd/1.1a-115/Linux -q binkd.cfg" > set/binkd
touch -d "2025-12-31 00:00:05" set/binkd
echo "after the rotation:  pattern + INDEXDIR= $(run set.cfg); INDEX= by name $(run names.cfg)"
cmp -s set-day.txt names-day.txt && echo "the day reports are the same" || echo "DIFFERENT day reports"
