#!/usr/bin/env bash
# How the cost of a run grows with what it is given: for each list and
# reader, the best CPU time (user plus system) and the peak memory of the
# real program at 1x and at 4x of its parameter, and the ratio. A linear
# cost shows a ratio near 4 (near 1 for memory that must not grow); a
# square one near 16. Then the full read of a year of a binkp mailer's log
# against a one-line mawk count of its sessions (skipped without mawk).
#
#   bench/scaling.sh [build-dir] [work-dir] [runs]
#
# With NORVEK_BASE=<another build-dir> every run is made by both programs
# and their reports are compared byte for byte; the times of both are shown.
# The parameters are small enough for a shared machine; SCALE=2 doubles
# them all.
. "$(dirname "$0")/common.sh"
runs=${3:-3}
scale=${SCALE:-1}
base=${NORVEK_BASE:+$(cd "$NORVEK_BASE" && pwd)}
cp "$here/tests/fixtures/reports/calls.msd" calls.msd
cp "$here/msd/binkd.msd" binkd.msd
failed=0

# best RUNS OUT COMMAND...: the lowest CPU seconds and the highest peak
# resident kilobytes of RUNS runs, as "cpu kb" in OUT.
best() {
  local runs=$1 out=$2 i
  shift 2
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -o time.txt -f '%U %S %M' "$@" >/dev/null 2>&1 </dev/null || true
    tail -n 1 time.txt
  done | awk 'NR == 1 || $1 + $2 < c { c = $1 + $2 } $3 > m { m = $3 }
              END { printf "%.3f %d\n", c, m }' >"$out"
}

# item NAME UNIT P1 CFG1 P4 CFG4 [REPORT...]: runs both configurations
# with each program and prints one line per program.
item() {
  local name=$1 unit=$2 p1=$3 cfg1=$4 p4=$5 cfg4=$6 prog label
  shift 6
  for prog in "$build" ${base:+"$base"}; do
    label=new
    [ "$prog" = "$build" ] || label=base
    best "$runs" r1.txt "$prog/norvek" -CFG:"$cfg1"
    for r in "$@"; do cp "$r" "$r.$label.1"; done
    best "$runs" r4.txt "$prog/norvek" -CFG:"$cfg4"
    for r in "$@"; do cp "$r" "$r.$label.4"; done
    read -r c1 m1 <r1.txt
    read -r c4 m4 <r4.txt
    python3 -c "
c1, m1, c4, m4 = $c1, $m1, $c4, $m4
print(f'{\"$name\":<8} {\"$label\":<4} {$p1:>8} {\"$unit\"}: {c1:7.3f} s {m1/1024:6.1f} MB'
      f' | {$p4:>8}: {c4:7.3f} s {m4/1024:6.1f} MB | x{c4/max(c1, 0.001):5.1f} CPU, x{m4/m1:4.1f} memory')"
  done
  if [ -n "$base" ]; then
    for r in "$@"; do
      for n in 1 4; do
        cmp -s "$r.new.$n" "$r.base.$n" || { echo "DIFFERENT $r at ${n}x"; failed=1; }
      done
    done
  fi
}

# calls_log OUT SYSTEMS SESSIONS [LINKS]: a year of one-line sessions in
# time order, over SYSTEMS distinct addresses met in a random order (or,
# with LINKS, each session from one of LINKS systems).
calls_log() {
  python3 - "$@" <<'PY'
import random, sys
out, systems, sessions = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
links = int(sys.argv[4]) if len(sys.argv) > 4 else 0
rnd = random.Random(7)
names = ['2:%d/%d' % (1 + i // 1000, i % 1000) for i in range(systems)]
rnd.shuffle(names)
with open(out, 'w') as f:
    for i in range(sessions):
        minute = i * (365 * 1440) // sessions
        day, m = divmod(minute, 1440)
        y, mo, d = 2025, 1, day + 1
        for length in (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31):
            if d <= length:
                break
            d -= length
            mo += 1
        name = '2:%d/1' % (i % links + 1) if links else names[i % systems]
        f.write('%02d.%02d.%02d %02d:%02d CALL %s 1 %d %d 0 33600 %d %d\n' % (
            d, mo, y % 100, m // 60, m % 60, name, rnd.randint(30, 900),
            rnd.randint(0, 500), rnd.randint(0, 99999), rnd.randint(0, 99999)))
PY
}

echo "each: best of $runs runs; CPU seconds, peak resident memory"

# SYSTEM, TOP and COST over distinct systems, one session each.
s1=$((5000 * scale))
for n in 1 4; do
  calls_log systems$n.log $((s1 * n)) $((s1 * n))
  cat >systems$n.cfg <<CFG
MAILERLOG ./systems$n.log MSDFILE=./calls.msd
YEAR 2025
STATISTIC SYSTEM INOUT YEAR ./system.txt
STATISTIC TOP INOUT ALL ./top.txt
STATISTIC COST INOUT ALL ./cost.txt
CFG
done
item systems systems $s1 systems1.cfg $((s1 * 4)) systems4.cfg system.txt top.txt cost.txt

# LINK YEAR: ten linked systems, their sessions in time order.
l1=$((10000 * scale))
for n in 1 4; do
  calls_log links$n.log 1 $((l1 * n)) 10
  {
    echo "MAILERLOG ./links$n.log MSDFILE=./calls.msd"
    echo "YEAR 2025"
    for k in $(seq 1 10); do
      printf 'LINKGROUP "Link %d" L%d\n  MEMBER 2:%d/1\nENDGROUP\n' "$k" "$k" "$k"
      echo "STATISTIC LINK:L$k INOUT YEAR ./link$k.txt"
    done
  } >links$n.cfg
done
item link sessions $l1 links1.cfg $((l1 * 4)) links4.cfg link1.txt link10.txt

# LAST 20 over a log of many sessions: memory must not follow the log.
n1=$((100000 * scale))
for n in 1 4; do
  calls_log last$n.log 300 $((n1 * n))
  cat >last$n.cfg <<CFG
MAILERLOG ./last$n.log MSDFILE=./calls.msd
STATISTIC LAST INOUT 20 ./last.txt
CFG
done
item last20 sessions $n1 last1.cfg $((n1 * 4)) last4.cfg last.txt

# The README's quick start (statistics of the day and month beside the
# last 25 callers) on the year log: the lines read without an index and,
# the index made, through it, with the CPU time of that run; the reports
# of both must be the same.
cat >quick.cfg <<CFG
MAILERLOG ./year.log MSDFILE=./binkd.msd TASKNR=1 CREATE=2025 INDEX=./quick.idx
USENAMES SYSTEM
OUTPUT LG DG DD GG GD CG CD GR
STATISTIC MAILER INOUT DAY ./q-day.txt
STATISTIC MAILER INOUT MONTH ./q-month.txt
STATISTIC SYSTEM INOUT MONTH ./q-systems.txt
STATISTIC TOP INOUT MONTH ./q-top.txt
STATISTIC LAST INOUT 25 ./q-last.txt
CFG
sed 's| INDEX=./quick.idx||' quick.cfg >quick-whole.cfg
quick="-DAY:31 -MONTH:12 -YEAR:2025"
linesread() { grep -ao '[0-9]* lines\? w[a-z]* read' "$1" | tail -n 1 | cut -d' ' -f1; }
for prog in "$build" ${base:+"$base"}; do
  "$prog/norvek" -CFG:quick-whole.cfg $quick >quick-whole.out 2>&1 || true
  for r in q-*.txt; do cp "$r" "$r.whole"; done
  rm -f quick.idx
  "$prog/norvek" -CFG:quick.cfg $quick >/dev/null 2>&1 || true
  best "$runs" quick.txt "$prog/norvek" -CFG:quick.cfg $quick
  "$prog/norvek" -CFG:quick.cfg $quick >quick-index.out 2>&1 || true
  for r in q-*.txt; do
    cmp -s "$r" "$r.whole" || { echo "DIFFERENT $r through the index"; failed=1; }
  done
  read -r cq mq <quick.txt
  python3 -c "print(f'quick    {\"$( [ "$prog" = "$build" ] && echo new || echo base)\":<4} whole: {$(linesread quick-whole.out):>8} lines | index: {$(linesread quick-index.out):>8} lines, {$cq:7.3f} s {$mq/1024:6.1f} MB')"
done

# Request reading: a log of MxBuck's layout with many requests.
q1=$((50000 * scale))
for n in 1 4; do
  python3 - req$n.log $((q1 * n)) <<'PY'
import random, sys
out, requests = sys.argv[1], int(sys.argv[2])
rnd = random.Random(3)
files = ['NODELIST.Z%02d' % i for i in range(60)] + ['FILE%04d.ZIP' % i for i in range(400)]
with open(out, 'w') as f:
    i = 0
    while i < requests:
        minute = i * (360 * 1440) // requests
        day, m = divmod(minute, 1440)
        d, mo = day % 30 + 1, day // 30 + 1
        stamp = '+ %02d.%02d.25 %02d:%02d:%02d MXB' % (d, mo, m // 60, m % 60, rnd.randint(0, 59))
        f.write('%s Request from 2:5020/%d Begin\n' % (stamp, rnd.randint(1, 999)))
        f.write('%s OurAka 2:5020/9999 CONNECT 33600\n' % stamp)
        for _ in range(rnd.randint(1, 4)):
            f.write('%s (Sende %d) C:\\FILES\\%s\n' % (stamp, rnd.randint(100, 999999), rnd.choice(files)))
            i += 1
PY
  cat >req$n.cfg <<CFG
REQUESTLOG ./req$n.log TYPE=MXBUCK
YEAR 2025
STATISTIC FREQ YEAR ./freq.txt
CFG
done
item requests requests $q1 req1.cfg $((q1 * 4)) req4.cfg freq.txt

# Signs: binkd.msd's own and the same with more that never match, up to
# 256 in all, whose texts begin with 64 different bytes.
cat >signs.cfg <<CFG
MAILERLOG ./year.log MSDFILE=./binkd.msd TASKNR=1 CREATE=2025
YEAR 2025
STATISTIC MAILER INOUT ALL ./signs.txt
CFG
signs() { grep -cE '^[A-Z_0-9]+ [0-9]+,"' "$1"; }
{
  cat binkd.msd
  for i in $(seq 1 $((256 - $(signs binkd.msd)))); do
    c=$(printf "\\$(printf '%03o' $((40 + i % 64)))")
    [ "$c" = '\' ] && c=y
    printf 'ONLINE_USER_NOT 0,"%sno such text %d"\n' "$c" "$i"
  done
} >many.msd
sed 's/binkd\.msd/many.msd/; s/signs\.txt/signs-many.txt/' signs.cfg >many.cfg
for prog in "$build" ${base:+"$base"}; do
  best "$runs" few.txt "$prog/norvek" -CFG:signs.cfg
  cp signs.txt signs.few
  best "$runs" manyt.txt "$prog/norvek" -CFG:many.cfg
  read -r c1 m1 <few.txt
  read -r c4 m4 <manyt.txt
  python3 -c "print(f'signs    {\"$( [ "$prog" = "$build" ] && echo new || echo base)\":<4} {$(signs binkd.msd):>8} signs: {$c1:7.3f} s | {$(signs many.msd):>8} signs: {$c4:7.3f} s | x{$c4/$c1:5.2f} CPU')"
  cmp -s signs.few signs-many.txt || { echo "DIFFERENT reports with many signs"; failed=1; }
done

# The spinner: the same full read with standard output on a terminal
# (through script(1)) and on a pipe.
if command -v script >/dev/null; then
  for prog in "$build" ${base:+"$base"}; do
    best "$runs" pipe.txt "$prog/norvek" -CFG:signs.cfg
    for ((i = 0; i < runs; i++)); do
      script -qec "/usr/bin/time -o tty-time.txt -f '%U %S %M' '$prog/norvek' -CFG:signs.cfg </dev/null" \
        /dev/null >tty-out.txt 2>&1 || true
      tail -n 1 tty-time.txt
    done | awk 'NR == 1 || $1 + $2 < c { c = $1 + $2 } END { printf "%.3f\n", c }' >tty.txt
    read -r cp _ <pipe.txt
    read -r ct <tty.txt
    python3 -c "print(f'spinner  {\"$( [ "$prog" = "$build" ] && echo new || echo base)\":<4}     pipe: {$cp:7.3f} s |  terminal: {$ct:7.3f} s | x{$ct/$cp:5.2f} CPU, $(grep -o '.\[1;2H' tty-out.txt | wc -l) redraws')"
  done
fi

# The full read against mawk's count of the session ends by their hour's
# first digit, best of 5 (at least). The runs take turns, so that a change
# in the machine's load meets all of them alike.
awkruns=$((runs > 5 ? runs : 5))
if command -v mawk >/dev/null; then
  progs=("$build" ${base:+"$base"})
  rm -f mawk.times full.times.*
  for ((i = 0; i < awkruns; i++)); do
    best 1 once.txt mawk '/\] done \(/ {n[substr($4,1,2)]++} END {for (k in n) print k, n[k]}' year.log
    cat once.txt >>mawk.times
    for p in "${!progs[@]}"; do
      best 1 once.txt "${progs[p]}/norvek" -CFG:signs.cfg
      cat once.txt >>full.times.$p
    done
  done
  lowest() { sort -n "$1" | head -n 1; }
  read -r ca _ < <(lowest mawk.times)
  for p in "${!progs[@]}"; do
    read -r cn _ < <(lowest full.times.$p)
    mn=$(awk '$2 > m { m = $2 } END { print m }' full.times.$p)
    python3 -c "print(f'full     {\"$( [ "$p" = 0 ] && echo new || echo base)\":<4} $(wc -l <year.log) lines: {$cn:7.3f} s {$mn/1024:6.1f} MB | mawk {$ca:7.3f} s | x{$cn/$ca:5.2f} the time of mawk')"
  done
else
  echo "full: mawk is not installed, no comparison"
fi
exit $failed
