#!/usr/bin/env bash
# Builds the program once more from scratch, from a copy of the sources in another folder into
# a build folder of another name and depth, and fails unless Zelvotap.exe and the skin library
# it carries come out byte for byte as the suite's own build made them: the same sources give
# the same bytes wherever they and the build folder lie, and whenever they are built. Only what
# the release holds is built, once: the suite's build is the other side of the comparison.
# Usage: reproducible_build.sh <source dir> <the suite's build dir> <work dir> <cmake generator>
#                              <build type> [make program]
set -euo pipefail
src=$(cd "$1" && pwd)
suite=$2
work=$3
generator=$4
build_type=$5
make_program=${6:-}

for f in Zelvotap.exe SkinH_EL.dll; do
  [ -f "$suite/bin/$f" ] || { echo "the suite's build has no $f" >&2; exit 1; }
done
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

second="$work/b/second-build-folder"
args=(-S "$copy" -B "$second" -G "$generator" -DCMAKE_BUILD_TYPE="$build_type")
[ -n "$make_program" ] && args+=("-DCMAKE_MAKE_PROGRAM=$make_program")
mkdir -p "${second%/*}"
cmake "${args[@]}" >"$second.configure.log" 2>&1 || { cat "$second.configure.log"; exit 1; }
# At low priority: tests that watch the screen and the clock may be running beside it.
nice -n 15 cmake --build "$second" --target Zelvotap >"$second.build.log" 2>&1 || { cat "$second.build.log"; exit 1; }

status=0
for f in Zelvotap.exe SkinH_EL.dll; do
  a="$suite/bin/$f"
  b="$second/bin/$f"
  if cmp -s "$a" "$b"; then
    echo "$f: identical, $(stat -c %s "$a") bytes, sha256 $(sha256sum "$a" | cut -d' ' -f1)"
  else
    status=1
    echo "$f: $(cmp -l "$a" "$b" | wc -l) bytes differ (offset, octal bytes):"
    cmp -l "$a" "$b" | head -n 20 || true
  fi
done
# Keep the folder of a failed run to look into.
[ "$status" -ne 0 ] || rm -rf "$work"
exit "$status"
