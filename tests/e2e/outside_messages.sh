#!/usr/bin/env bash
# Runs the outside-messages test and fails it when the program raised any exception, even one
# the system swallowed: the test starts the program with Wine's exception channel on (the
# channel writes to the error output the program shares with the test).
# Usage: outside_messages.sh <test program>
set -euo pipefail
trace=$(mktemp /tmp/zt-seh.XXXXXX)
trap 'rm -f "$trace"' EXIT
status=0
"${ZT_WINE:-wine}" "$@" 2> >(tee "$trace" >&2) || status=$?
wait
if grep -a 'seh:dispatch_exception' "$trace" | grep -aq 'code='; then
  echo "the program raised an exception:"
  grep -a 'seh:dispatch_exception.*code=' "$trace" | head -5 || true
  status=1
fi
exit $status
