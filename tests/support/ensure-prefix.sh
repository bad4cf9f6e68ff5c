#!/usr/bin/env bash
# Creates a Wine prefix once (under a lock, so parallel tests wait for one another),
# with a CJK font standing in for the faces the window asks for. Wine links the user's
# Desktop, Documents and the like to the Linux home; they are made real folders of the
# prefix, so nothing a test or the installer writes there reaches the home folder.
set -euo pipefail
prefix="$1"

linked_user_folders() { find "$prefix/drive_c/users" -mindepth 2 -maxdepth 2 -type l 2>/dev/null; }

[ -f "$prefix/.ready" ] && [ -z "$(linked_user_folders)" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ ! -f "$prefix/.ready" ]; then
  export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  wineboot -i >/dev/null 2>&1
  wine regedit /S "$(dirname "$0")/cjk-fonts.reg" >/dev/null 2>&1
  wineserver -w
fi
linked_user_folders | while IFS= read -r link; do
  rm -f "$link" && mkdir "$link"
done
touch "$prefix/.ready"
