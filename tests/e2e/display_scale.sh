#!/usr/bin/env bash
# Runs the display-scale cases on their desk (scripts/wine-desk), each scale in a Wine session
# of its own started at that scale: Wine 10 fixes the monitors' DPI when its wineserver starts
# (a LogPixels changed later reaches only the system DPI of new processes), and a user who
# changes the scale signs in again too. The scale is taken out of the desk's prefix again
# before (a run cut short may have left one) and after.
# Usage: display_scale.sh <test program>
set -euo pipefail
unscale() { "$ZT_WINE" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true; }
# A new session at the prefix's scale; Wine's services started by a program with no standard
# handles, so that none holds the test's output.
restart_session() {
  "$ZT_WINESERVER" -k >/dev/null 2>&1 || true
  "$ZT_WINESERVER" -w
  "$ZT_WINESERVER" -p 2>/dev/null || true
  "$ZT_WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}
trap unscale EXIT
unscale
status=0
for dpi in 96 120 144 192; do
  "$ZT_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  restart_session
  ZT_SESSION_DPI=$dpi "$ZT_WINE" "$1" --gtest_filter="*/${dpi}dpi" || status=1
done
# The screenshots as PNG too, for people to look at.
if command -v convert >/dev/null; then
  for shot in "$BUILD_DIR"/skin-shots/dpi-*.bmp; do
    if [ -f "$shot" ]; then convert "$shot" "${shot%.bmp}.png"; fi
  done
fi
exit $status
