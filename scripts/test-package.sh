#!/usr/bin/env bash
# The package as a person gets it: made with cpack from an existing build folder (no second
# compile), installed with apt-get, started with --version and --init (into a folder, and with
# no --dir into a temporary user's data folder), its menu entry, AppStream data and the package
# itself checked (desktop-file-validate, appstreamcli, lintian), then removed again; the user's
# data must still be there. Installing needs root: without it the test says so and skips.
#   scripts/test-package.sh [BUILD_FOLDER]      (default: ./build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"

if [ "$(id -u)" -ne 0 ]; then
  echo "package test skipped: installing a package needs root (run ./test as root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' lanyue 2>/dev/null | grep -q "install ok installed"; then
  echo "package test skipped: a lanyue package is installed already, and this test would remove it"
  exit 0
fi

tmp="$(mktemp -d /tmp/lanyue-package.XXXXXX)"
installed=0
cleanup() {
  if [ $installed -eq 1 ]; then apt-get remove -y -qq lanyue >/dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "PACKAGE TEST FAILED: $*" >&2; exit 1; }

echo "== package: cpack in $build =="
(cd "$build" && rm -f lanyue_*.deb && cpack -G DEB >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack"; }
deb="$(ls "$build"/lanyue_*.deb)"
cp "$deb" "$tmp/"
deb="$tmp/$(basename "$deb")"
chmod 644 "$deb"

echo "== lintian =="
# Errors fail the test; warnings are shown.
lintian --tag-display-limit 0 "$deb" 2>&1 | tee "$tmp/lintian.log" || true
if grep -q '^E:' "$tmp/lintian.log"; then fail "lintian reports errors"; fi

echo "== install =="
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; fail "apt-get install"; }
installed=1

[ -x /usr/bin/lanyue ] && [ -x /usr/bin/datashezhi ] || fail "programs not installed"
version="$(/usr/bin/lanyue --version)"
echo "$version"
echo "$version" | grep -q '^lanyue [0-9]' || fail "--version printed: $version"
/usr/bin/lanyue --help | grep -q -- '--dir' || fail "--help does not list --dir"
man -w lanyue >/dev/null || fail "no manual page"

desktop-file-validate /usr/share/applications/cn.lanyue.lanyue.desktop || fail "desktop file"
appstreamcli validate --no-net /usr/share/metainfo/cn.lanyue.lanyue.metainfo.xml || fail "metainfo"
[ -f /usr/share/icons/hicolor/scalable/apps/lanyue.svg ] || fail "no icon"

# A user of the machine: runs as root here, but only in folders of the test.
/usr/bin/lanyue --dir "$tmp/shop" --init || fail "--init with --dir"
[ -s "$tmp/shop/data.mdb" ] || fail "--init made no data.mdb"

home="$tmp/home"
mkdir -p "$home"
HOME="$home" XDG_DATA_HOME="$home/xdg" /usr/bin/lanyue --init || fail "--init without --dir"
data="$home/xdg/lanyue"
[ -s "$data/data.mdb" ] || fail "no data.mdb in the user's data folder $data"
mode="$(stat -c %a "$data")"
[ "$mode" = 700 ] || fail "the user's data folder has mode $mode, not 700"

echo "== remove =="
apt-get remove -y -qq lanyue >"$tmp/remove.log" 2>&1 || { cat "$tmp/remove.log" >&2; fail "apt-get remove"; }
installed=0
[ ! -e /usr/bin/lanyue ] || fail "program still there after removal"
[ -s "$data/data.mdb" ] && [ -s "$tmp/shop/data.mdb" ] || fail "the user's data went with the package"
echo "package test passed: $(basename "$deb")"
