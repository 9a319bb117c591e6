#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that every file is
# where the manual pages say, that the manual pages render without
# warnings, and that the installed norvek runs the installed example (a
# copy of it, as a sysop would) to the same reports as the source example.
#
#   tests/install_test.sh <build-dir> <source-dir>
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
for f in bin/norvek bin/norvek-win bin/norvek-2 \
         share/norvek/msd/binkd.msd \
         share/doc/norvek/examples/norvek.cfg share/doc/norvek/examples/binkd.log \
         share/doc/norvek/examples/binkd.msd \
         share/doc/norvek/copyright \
         share/man/man1/norvek.1.gz share/man/man5/norvek.cfg.5.gz share/man/man5/norvek-msd.5.gz \
         share/man/man5/norvek-formats.5.gz; do
  if [ ! -s "$prefix/$f" ]; then echo "missing: $f"; fail=1; fi
done
for f in norvek norvek-win norvek-2; do
  [ -x "$prefix/bin/$f" ] || { echo "not executable: bin/$f"; fail=1; }
done
# Every shipped definition is installed.
for m in "$source"/msd/*.msd; do
  cmp -s "$m" "$prefix/share/norvek/msd/$(basename "$m")" || { echo "not installed: $m"; fail=1; }
done

if command -v man >/dev/null; then
  for page in "$prefix"/share/man/man1/norvek.1.gz "$prefix"/share/man/man5/*.5.gz; do
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null || echo "man failed")
    if [ -n "$warnings" ]; then echo "$page:"; echo "$warnings"; fail=1; fi
  done
fi

export SOURCE_DATE_EPOCH=1772694249 TZ=UTC LC_ALL=C
cp -r "$prefix/share/doc/norvek/examples" "$work/installed"
cp -r "$source/examples" "$work/source"
rm -f "$work"/source/*.txt "$work"/source/*.idx
ln -s "$source/msd" "$work/msd"   # the source example names ../msd/
(cd "$work/installed" && "$prefix/bin/norvek" -CFG:norvek.cfg >run.out 2>&1) ||
  { echo "installed example failed:"; cat "$work/installed/run.out"; fail=1; }
(cd "$work/source" && "$build/norvek" -CFG:norvek.cfg >run.out 2>&1) ||
  { echo "source example failed:"; cat "$work/source/run.out"; fail=1; }
reports=$(cd "$work/source" && ls *.txt)
[ -n "$reports" ] || { echo "the example wrote no report"; fail=1; }
for r in $reports; do
  cmp -s "$work/source/$r" "$work/installed/$r" || { echo "report differs: $r"; fail=1; }
done
# 12 = grep -c "^. 05 Mar .*session with" examples/binkd.log
grep -q "total connects *: 12" "$work/installed/day.txt" ||
  { echo "day.txt of the installed example:"; cat "$work/installed/day.txt"; fail=1; }
exit $fail
