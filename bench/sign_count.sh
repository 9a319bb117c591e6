#!/usr/bin/env bash
# How the cost of a line grows with the signs of the MSD: the same year of a
# binkp mailer's log read for an all statistic through the example MSD
# (10 signs) and through the same MSD with 14 more signs that never match
# (the vetoes and keywords a shipped MSD often carries).
#
#   bench/sign_count.sh [build-dir] [work-dir]
set -euo pipefail
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1772694249}
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
work=${2:-$(mktemp -d)}
gen=${GEN_BINKD_LOG:-$here/bench/gen_binkd_log.py}
mkdir -p "$work"
cd "$work"
[ -f year.log ] || python3 "$gen" year.log --days 365 --per-day 240 --start 2025-01-01
cp "$here/examples/binkd.msd" few.msd
{ cat few.msd; cat <<'MSD'
IDENT_VALID_LINE_NOT 0,"] debug: "
CONNECT_IN_CALL_NOT 0,"] incoming session with 127.0.0.1"
CONNECT_OUT_CALL_NOT 0,"] outgoing session with 127.0.0.1"
END_OF_SESSION_NOT 0,"] session closed by timeout"
PROGRAM_RESTART_NOT 0,"] BEGIN, binkd/0"
CONNECT_FAX_CALL 0,"] fax session with "
ONLINE_USER 0,"] bbs user "
INDICATE_IN_CALL 0,"] inbound via "
INDICATE_OUT_CALL 0,"] outbound via "
DURATION_SIGN 0,"] online time "
COST_OWN_SIGN 0,"] cost: "
MAILER_TASK_SIGN 0,"] task: "
AKA_SIGN_NOT 0,"] addr: 0:0/0"
FILE_IN_SIZE_SIGN_NOT 0,"] rcvd: skipped"
MSD
} > many.msd
for msd in few many; do
  cat > $msd.cfg <<CFG
MAILERLOG ./year.log MSDFILE=./$msd.msd TASKNR=1 CREATE=2025
DAY 15
MONTH 6
YEAR 2025
STATISTIC MAILER INOUT ALL ./$msd.txt
CFG
done
signs() { grep -cE '^[A-Z_0-9]+ [0-9]+,"' "$1"; }
for msd in few many; do
  t0=$(date +%s.%N); "$build/norvek" -CFG:$msd.cfg >/dev/null; t1=$(date +%s.%N)
  echo "$(signs $msd.msd) signs: $(python3 -c "print(f'{$t1-$t0:.2f}')") s"
done
cmp -s few.txt many.txt && echo "the reports are the same" || echo "DIFFERENT reports"
