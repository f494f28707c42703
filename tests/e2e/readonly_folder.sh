#!/usr/bin/env bash
# Puts the program into a folder that cannot be written and runs the Windows side of the test
# against it. Wine runs as root here, so Unix permissions mean nothing to it: the folder is
# made read-only by a read-only bind mount, or else by the immutable attribute. Exit code 77
# (skipped) when neither can be had.
# Usage: readonly_folder.sh <test program> (beside the program it tests)
set -euo pipefail
test_program=$1
bin=$(dirname "$test_program")
work=$(mktemp -d /tmp/zt-readonly.XXXXXX)
folder="$work/program"
mkdir "$folder"
cp "$bin/Zelvotap.exe" "$folder/"
# Wine may run in a tree of its own (scripts/wine10), which sees /tmp through a mount of its own:
# the folder is made read-only in that view too.
views=("$folder")
[ -n "${ZT_WINE_ROOT:-}" ] && views+=("$ZT_WINE_ROOT$folder")
mounted=()
how=""
# The test's verdict stands whatever the clean-up meets. A wineserver that outlives the test
# may still map the program for a moment: the mount is then detached lazily.
cleanup() {
  local status=$? v
  for v in "${mounted[@]}"; do umount "$v" 2>/dev/null || umount -l "$v" 2>/dev/null || true; done
  if [ "$how" = immutable ]; then chattr -i "$folder" 2>/dev/null || true; fi
  rm -rf "$work" 2>/dev/null || true
  exit "$status"
}
trap cleanup EXIT
how=mount
for v in "${views[@]}"; do
  mount --bind "$v" "$v" 2>/dev/null || { how=""; break; }
  mounted+=("$v")
  mount -o remount,ro,bind "$v" 2>/dev/null || { how=""; break; }
done
if [ -z "$how" ] && chattr +i "$folder" 2>/dev/null; then
  how=immutable
fi
if [ -z "$how" ] || touch "$folder/probe" 2>/dev/null; then
  echo "no way to make a folder read-only here (needs mount or chattr rights)"
  exit 77
fi
echo "program folder read-only by: $how"
ZT_READONLY_DIR="Z:$(printf '%s' "$folder" | tr / '\\')" "${ZT_WINE:-wine}" "$test_program"
