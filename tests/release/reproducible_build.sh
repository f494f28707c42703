#!/usr/bin/env bash
# Builds the program once more from scratch, as a user of the release does: the sources (a
# copy of them, in another folder) are packed into the release's sources zip, and the commands
# README.txt gives under "Building it yourself" are run beside that zip. Fails unless the
# Zelvotap.exe they build, and the SHA-256 they print, are byte for byte the suite's own build
# and the Zelvotap.exe line of the release's SHA256SUMS: the same sources give the same bytes
# wherever they and the build folder lie, and whenever they are built. The program carries
# the skin library, so the same program is the same library too. Only what the release holds
# is built, once: the suite's build is the other side of the comparison.
# Usage: reproducible_build.sh <source dir> <the suite's build dir> <work dir> <build type>
set -euo pipefail
src=$(cd "$1" && pwd)
suite=$2
work=$3
build_type=${4:-}

# A release is built for Release: another build type makes other bytes, rightly.
if [ "$build_type" != Release ]; then
  echo "the suite's build is $build_type; a release is built as Release"
  exit 77
fi
[ -f "$suite/bin/Zelvotap.exe" ] || { echo "the suite's build has no Zelvotap.exe" >&2; exit 1; }
rm -rf "$work"
copy="$work/copy/of/the/sources"
mkdir -p "$copy"
# Everything but version control, releases and build folders (any folder with a CMake cache).
shopt -s dotglob nullglob
for entry in "$src"/*; do
  name=${entry##*/}
  case "$name" in .git|dist) continue ;; esac
  [ -d "$entry" ] && [ -f "$entry/CMakeCache.txt" ] && continue
  cp -a "$entry" "$copy/"
done
shopt -u dotglob nullglob

version=$(sed -n 's/^project(Zelvotap VERSION \([0-9]*\.[0-9]*\.[0-9]*\)[ )].*/\1/p' "$copy/CMakeLists.txt")
tar -C "$copy" -cf "$work/sources.tar" .
release="$work/the release"
SOURCE_DATE_EPOCH=1766102400 python3 "$copy/scripts/make-release.py" --version "$version" \
  --exe "$suite/bin/Zelvotap.exe" --readme "$copy/README.md" --license "$copy/LICENSE" \
  --sources "$work/sources.tar" --dist "$release" >/dev/null

# README.txt's commands, the indented lines of its "Building it yourself", as a user types them.
commands=$(unzip -p "$release/Zelvotap-$version.zip" README.txt | python3 -c '
import sys
lines = sys.stdin.buffer.read().decode("utf-8-sig").replace("\r\n", "\n").split("\n")
start = lines.index("Building it yourself") + 2 if "Building it yourself" in lines else len(lines)
for i in range(start, len(lines)):
    if lines[i] and i + 1 < len(lines) and lines[i + 1] and set(lines[i + 1]) <= set("=-"):
        break  # the next heading
    if lines[i].startswith("    "):
        print(lines[i][4:])
')
[ -n "$commands" ] || { echo "README.txt gives no commands under \"Building it yourself\"" >&2; exit 1; }
printf 'README.txt says:\n%s\n' "$commands"
# At low priority: tests that watch the screen and the clock may be running beside it.
(cd "$release" && nice -n 15 bash -euo pipefail -c "$commands") >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }

built="$release/Zelvotap-$version/dist/Zelvotap.exe"
status=0
published=$(sed -n 's/^\([0-9a-f]\{64\}\)  Zelvotap\.exe$/\1/p' "$release/SHA256SUMS")
if ! grep -q "^$published  Zelvotap\.exe\$" "$work/build.log"; then
  status=1
  echo "the commands did not print the SHA-256 of SHA256SUMS' Zelvotap.exe line ($published):"
  tail -n 5 "$work/build.log"
fi
if cmp -s "$suite/bin/Zelvotap.exe" "$built"; then
  echo "Zelvotap.exe: identical, $(stat -c %s "$built") bytes, sha256 $(sha256sum "$built" | cut -d' ' -f1)"
else
  status=1
  echo "Zelvotap.exe: $(cmp -l "$suite/bin/Zelvotap.exe" "$built" 2>/dev/null | wc -l) bytes differ (offset, octal bytes):"
  cmp -l "$suite/bin/Zelvotap.exe" "$built" | head -n 20 || true
fi
# Keep the folder of a failed run to look into.
[ "$status" -ne 0 ] || rm -rf "$work"
exit "$status"
