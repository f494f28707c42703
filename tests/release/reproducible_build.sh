#!/usr/bin/env bash
# Builds the program twice from scratch, from two copies of the sources in different folders
# into two build folders of different names and depths, and fails unless Zelvotap.exe and the
# skin library it carries come out byte for byte the same.
# Usage: reproducible_build.sh <source dir> <work dir> <cmake generator> [make program]
set -euo pipefail
src=$(cd "$1" && pwd)
work=$2
generator=$3
make_program=${4:-}

rm -rf "$work"
mkdir -p "$work/copy/of/the/sources"
copy="$work/copy/of/the/sources"
# Everything but version control, releases and build folders (any folder with a CMake cache).
shopt -s dotglob nullglob
for entry in "$src"/*; do
  name=${entry##*/}
  case "$name" in .git|dist) continue ;; esac
  [ -d "$entry" ] && [ -f "$entry/CMakeCache.txt" ] && continue
  cp -a "$entry" "$copy/"
done

build() {  # build <source> <build folder>
  local args=(-S "$1" -B "$2" -G "$generator" -DCMAKE_BUILD_TYPE=Release)
  [ -n "$make_program" ] && args+=("-DCMAKE_MAKE_PROGRAM=$make_program")
  mkdir -p "${2%/*}"
  cmake "${args[@]}" >"$2.configure.log" 2>&1 || { cat "$2.configure.log"; return 1; }
  # At low priority: tests that watch the screen and the clock may be running beside it.
  nice -n 15 cmake --build "$2" --target Zelvotap >"$2.build.log" 2>&1 || { cat "$2.build.log"; return 1; }
}
build "$src" "$work/one"
build "$copy" "$work/b/second-build-folder"

status=0
for f in Zelvotap.exe SkinH_EL.dll; do
  a="$work/one/bin/$f"
  b="$work/b/second-build-folder/bin/$f"
  if cmp -s "$a" "$b"; then
    echo "$f: identical, $(stat -c %s "$a") bytes, sha256 $(sha256sum "$a" | cut -d' ' -f1)"
  else
    status=1
    echo "$f: $(cmp -l "$a" "$b" | wc -l) bytes differ (offset, octal bytes):"
    cmp -l "$a" "$b" | head -n 20 || true
  fi
done
# Keep the folders of a failed run to look into.
[ "$status" -ne 0 ] || rm -rf "$work"
exit "$status"
