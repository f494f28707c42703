#!/usr/bin/env bash
# Runs a test program under Wine in the C locale. Wine gives each process the code page for
# non-Unicode programs of the Unix locale it starts with (C: 1252), whatever the prefix or the
# running wineserver, and the processes it starts inherit it; a Windows-side environment
# change for a child does not, so the locale is set here, outside.
# Usage: c_locale.sh <program> [args...]
set -euo pipefail
export LC_ALL=C.UTF-8
exec "${ZT_WINE:-wine}" "$@"
