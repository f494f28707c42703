#!/usr/bin/env bash
# Runs the display-scale cases in a Wine prefix and wineserver of their own: each scale is set
# as the prefix's LogPixels, and the suite's own prefix must stay at 96 DPI for the tests
# running beside these. The prefix is kept in the build folder between runs; LogPixels is
# taken out of it again after.
# Usage: display_scale.sh <build folder> <bin folder>
set -u
build=$1
bin=$2
export WINEPREFIX="${ZT_DPI_WINEPREFIX:-$build/wineprefix-dpi}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=zh_CN.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
cleanup() {
  wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1
"$(dirname "$0")/../../scripts/wine-fonts" "$bin"
# Each scale in a session of its own, started at that scale: Wine 10 fixes the monitors' DPI
# when its wineserver starts (a LogPixels changed later reaches only the system DPI of new
# processes), and a user who changes the scale signs in again too.
status=0
for dpi in 96 120 144 192; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wineserver -p 2>/dev/null || true
  ZT_SESSION_DPI=$dpi wine "$bin/display_scale_e2e_test.exe" --gtest_filter="*/${dpi}dpi" || status=1
done
# The screenshots as PNG too, for people to look at.
if command -v convert >/dev/null; then
  for shot in "$build"/skin-shots/dpi-*.bmp; do
    [ -f "$shot" ] && convert "$shot" "${shot%.bmp}.png"
  done
fi
exit $status
