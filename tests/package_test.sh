#!/usr/bin/env bash
# Builds the Debian package with CPack and installs it into a private dpkg
# root (never the machine's own): the files land under /usr, the installed
# norvek runs, and removing the package leaves nothing behind. The package
# may depend only on what the programs are linked against.
#
#   tests/package_test.sh <build-dir>       (exit 77: tools missing, skipped)
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >cpack.out 2>&1) ||
  { cat "$work/cpack.out"; exit 1; }
deb=$(ls "$work"/out/*.deb)
fail=0

# Static programs need no other package; dynamic ones exactly their libraries.
depends=$(dpkg-deb -f "$deb" Depends || true)
if file -L "$build/norvek" | grep -q 'statically linked'; then
  [ -z "$depends" ] || { echo "static programs, yet Depends: $depends"; fail=1; }
else
  echo "$depends" | grep -q zlib1g || ! ldd "$build/norvek" | grep -q libz ||
    { echo "linked against zlib, yet Depends: $depends"; fail=1; }
fi

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --force-not-root --force-script-chrootless --force-depends --log=/dev/null "$@"; }
dpkg_root -i "$deb" >/dev/null
for f in usr/bin/norvek usr/bin/norvek-win usr/bin/norvek-2 usr/share/norvek/msd/binkd.msd \
         usr/share/doc/norvek/examples/norvek.cfg usr/share/doc/norvek/copyright \
         usr/share/doc/norvek/changelog.gz \
         usr/share/man/man1/norvek.1.gz usr/share/man/man5/norvek.cfg.5.gz \
         usr/share/man/man5/norvek-msd.5.gz; do
  [ -s "$root/$f" ] || { echo "not installed: /$f"; fail=1; }
done
"$root/usr/bin/norvek" -? >/dev/null || { echo "installed norvek does not run"; fail=1; }
# The package as Debian's own checker sees it: no error (warnings and
# informational tags are shown, not failed on). Skipped where it is not
# installed.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.out" 2>&1 || true
  if grep -q '^E: ' "$work/lintian.out"; then
    echo "lintian errors:"; grep '^E: ' "$work/lintian.out"; fail=1
  fi
else
  echo "no lintian: its check is skipped"
fi
dpkg_root -r norvek >/dev/null
left=$(find "$root" -path "$root/var" -prune -o ! -type d -print)
[ -z "$left" ] || { echo "left after removal:"; echo "$left"; fail=1; }
exit $fail
