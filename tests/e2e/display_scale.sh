#!/usr/bin/env bash
# Runs the display-scale cases on their desk (scripts/wine-desk): each case sets LogPixels,
# which Wine reads at every process start, in the desk's own prefix. The scale is taken out of
# the prefix again before (a run cut short may have left one) and after.
# Usage: display_scale.sh <test program>
set -u
unscale() { "$ZT_WINE" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1; }
trap unscale EXIT
unscale
ZT_OWN_DPI_PREFIX=1 "$ZT_WINE" "$1"
status=$?
# The screenshots as PNG too, for people to look at.
if command -v convert >/dev/null; then
  for shot in "$BUILD_DIR"/skin-shots/dpi-*.bmp; do
    [ -f "$shot" ] && convert "$shot" "${shot%.bmp}.png"
  done
fi
exit $status
