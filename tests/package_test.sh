#!/usr/bin/env bash
# The .deb holds the calculator, its desktop entry, metainfo and icons, and what it installs runs.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
failures=0
for f in usr/bin/tarvenzo usr/share/applications/org.tarvenzo.Tarvenzo.desktop \
         usr/share/metainfo/org.tarvenzo.Tarvenzo.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/org.tarvenzo.Tarvenzo.png \
         usr/share/icons/hicolor/scalable/apps/org.tarvenzo.Tarvenzo.svg; do
    [ -e "$work/root/$f" ] || { echo "FAIL: $f not in package"; failures=$((failures + 1)); }
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "FAIL: no Qt dependency"; failures=$((failures + 1)); }
# It runs until closed: still running after two seconds means it started.
QT_QPA_PLATFORM=offscreen timeout 2 "$work/root/usr/bin/tarvenzo"; status=$?
[ "$status" -eq 124 ] || { echo "FAIL: installed calculator exited with $status"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "package: all checks passed"
exit "$failures"
