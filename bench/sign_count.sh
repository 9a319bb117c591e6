#!/usr/bin/env bash
# How the cost of a line grows with the signs of the MSD: the same year of a
# binkp mailer's log read for an all statistic through the shipped binkd
# MSD and through the same MSD with 14 more signs that never match (the
# vetoes and keywords a shipped MSD often carries). For scale, the CPU time
# of a one-line mawk count of the log's session ends.
#
#   bench/sign_count.sh [build-dir] [work-dir] [runs]
. "$(dirname "$0")/common.sh"
runs=${3:-5}
cp "$here/msd/binkd.msd" few.msd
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
awk=$(command -v mawk || command -v awk)
base=$(cpu_seconds "$runs" "$awk" '/session closed/ { n++ } END { print n + 0 }' year.log)
echo "$(basename "$awk") count of the session ends: $base s CPU"
for msd in few many; do
  cpu=$(cpu_seconds "$runs" "$build/norvek" -CFG:$msd.cfg)
  python3 -c "print(f'$(signs $msd.msd) signs: {$cpu:.3f} s CPU, {$base / $cpu:.2f}x the speed of $(basename "$awk")')"
done
cmp -s few.txt many.txt && echo "the reports are the same" || echo "DIFFERENT reports"
