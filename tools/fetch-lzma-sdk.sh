#!/usr/bin/env bash
# Fetches the LZMA decoder's C sources from Debian's `7zip` source package (its C/ folder, with
# Debian's patches applied) into ~/.cache/vyr-deps/lzma-sdk, where CMake's VYR_LZMA_SDK_DIR
# looks by default, and prints the version it holds. The sources are never part of this
# repository. The package index comes from the machine's own apt sources, read as source
# entries into a private folder: nothing of the system's apt state is changed.
#
#   tools/fetch-lzma-sdk.sh        quick when the sources are already there
set -euo pipefail

minimum=26.02
target="$HOME/.cache/vyr-deps/lzma-sdk"

fail() { echo "fetch-lzma-sdk: $*" >&2; exit 1; }

# The version C/7zVersion.h of a source tree names, as MAJOR.MINOR with two minor digits.
sdk_version() {
  awk '/#define MY_VER_MAJOR/ {major = $3} /#define MY_VER_MINOR/ {minor = $3}
       END {if (major != "") printf "%d.%02d\n", major, minor}' "$1/C/7zVersion.h" 2>/dev/null
}

at_least_minimum() { [ "$(printf '%s\n%s\n' "$minimum" "$1" | sort -V | head -n1)" = "$minimum" ]; }

report() {
  echo "LZMA decoder: 7-Zip C sources $(sdk_version "$target"), Debian source package 7zip $(cat "$target/DEBIAN_VERSION"), in $target"
}

if [ -f "$target/C/LzmaDec.c" ] && [ -f "$target/DEBIAN_VERSION" ] && at_least_minimum "$(sdk_version "$target")"; then
  report
  exit 0
fi

command -v dpkg-source >/dev/null || fail "dpkg-source is missing (Debian's dpkg-dev package; tools/install-deps.sh installs it)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/source"

# The machine's Debian entries as source entries: one-line lists and deb822 files alike.
shopt -s nullglob
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$work/parts/machine.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  sed 's/^Types:.*/Types: deb-src/' "$sources" >"$work/parts/$(basename "$sources")"
done
apt_private=(-o Dir::Etc::SourceList="$work/none.list" -o Dir::Etc::SourceParts="$work/parts"
             -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o Debug::NoLocking=1)
# apt's download sandbox user can't enter the private folder; root downloads as itself.
[ "$(id -u)" -ne 0 ] || apt_private+=(-o APT::Sandbox::User=root)

# A third-party entry without sources fails its part of the update; the fetch below says
# whether Debian's part was enough.
apt-get "${apt_private[@]}" update -qq >"$work/update.log" 2>&1 || true
if ! (cd "$work/source" && apt-get "${apt_private[@]}" source -qq 7zip >"$work/source.log" 2>&1); then
  cat "$work/update.log" "$work/source.log" >&2
  fail "could not fetch Debian's 7zip source package from the machine's apt sources (above); the build needs its C/LzmaDec.c $minimum or later"
fi

tree="$(find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -n1)"
version="$(sdk_version "$tree")"
[ -n "$version" ] && [ -f "$tree/C/LzmaDec.c" ] || fail "the 7zip source package has no C/LzmaDec.c and C/7zVersion.h"
at_least_minimum "$version" || fail "the 7zip source package holds 7-Zip $version; the build needs $minimum or later"

mkdir -p "$(dirname "$target")"
rm -rf "$target.new"
mkdir "$target.new"
cp -r "$tree/C" "$target.new/"
dpkg-parsechangelog -l "$tree/debian/changelog" -S Version >"$target.new/DEBIAN_VERSION"
rm -rf "$target"
mv "$target.new" "$target"
report
