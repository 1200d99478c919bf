#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb holds the calculator, its driver, their man pages, the desktop entry, metainfo, icons,
# copyright and changelog; its programs are hardened; lintian finds no error; what it installs
# runs.
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

icons=""
for size in 16 24 32 48 64 96 128 256; do
    icons="$icons usr/share/icons/hicolor/${size}x${size}/apps/org.tarvenzo.Tarvenzo.png"
done
for f in usr/bin/tarvenzo usr/bin/tarvenzo-keys usr/share/man/man1/tarvenzo.1.gz \
         usr/share/man/man1/tarvenzo-keys.1.gz usr/share/doc/tarvenzo/copyright \
         usr/share/doc/tarvenzo/changelog.gz usr/share/applications/org.tarvenzo.Tarvenzo.desktop \
         usr/share/metainfo/org.tarvenzo.Tarvenzo.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.tarvenzo.Tarvenzo.svg $icons; do
    [ -e "$work/root/$f" ] || fail "$f not in package"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "no Qt dependency"
# Printing is a module the calculator loads at the first Print…, from beside its own folder.
module=$(cd "$work/root" && ls usr/lib/*/tarvenzo/tarvenzo-print.so 2>/dev/null | head -n 1)
[ -n "$module" ] || fail "the print module is not in the package"
dpkg-deb -f "$deb" Depends | grep -q libqt6printsupport6 || fail "no dependency on Qt's print support"
readelf -d "$work/root/usr/bin/tarvenzo" | grep -q PrintSupport && fail "the calculator loads Qt's print support at start"
looks=$(strings -e l "$work/root/usr/bin/tarvenzo" | grep -o '/[^ ]*/tarvenzo-print$' | head -n 1)
[ -e "$work/root/usr/bin$looks.so" ] || fail "the calculator looks for its print module at usr/bin$looks"
dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n || fail "does not recommend Qt's translations"
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "does not recommend Qt's Wayland platform"
# The version, written once in the build, is the same everywhere the package shows it.
version=$(dpkg-deb -f "$deb" Version)
for page in tarvenzo tarvenzo-keys; do
    zcat "$work/root/usr/share/man/man1/$page.1.gz" | grep -q "\"Tarvenzo $version\"" || fail "$page.1 is not $version"
done
grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/org.tarvenzo.Tarvenzo.metainfo.xml" ||
    fail "metainfo is not $version"
zcat "$work/root/usr/share/doc/tarvenzo/changelog.gz" | head -1 | grep -q "^tarvenzo ($version)" ||
    fail "changelog is not $version"
[ "$("$work/root/usr/bin/tarvenzo-keys" --version)" = "tarvenzo-keys $version" ] || fail "driver is not $version"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 5 ] || fail "no extended description"

for binary in "$work/root/usr/bin/tarvenzo" "$work/root/usr/bin/tarvenzo-keys" "$work/root/$module"; do
    program=$(basename "$binary")
    readelf -d "$binary" | grep -q BIND_NOW || fail "$program is not linked with BIND_NOW"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program has no RELRO"
    readelf -sW --dyn-syms "$binary" | grep -q __stack_chk_fail || fail "$program has no stack protector"
done
readelf -sW --dyn-syms "$work/root/usr/bin/tarvenzo-keys" | grep -q '__.*_chk' ||
    fail "tarvenzo-keys is not built with FORTIFY"

if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
    grep -E '^E: ' "$work/lintian.log" && fail "lintian reports errors"
    grep -E '^W: ' "$work/lintian.log"
fi

# They run: the calculator until closed (still running after two seconds), the driver at once;
# with folders of their own, so that no one's real tape or settings are read or set aside.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
QT_QPA_PLATFORM=offscreen timeout 2 "$work/root/usr/bin/tarvenzo"; status=$?
[ "$status" -eq 124 ] || fail "installed calculator exited with $status"
[ "$("$work/root/usr/bin/tarvenzo-keys" --locale it_IT --final 1 0 0 0 0 0 Euro)" = \
  "$(printf 'Euro\t100.000\t\xe2\x82\xac 51,65')" ] || fail "installed driver converts otherwise"
[ "$failures" -eq 0 ] && echo "package: all checks passed"
exit "$failures"
