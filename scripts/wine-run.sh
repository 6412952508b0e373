#!/usr/bin/env bash
# Runs a Windows program of one architecture under Wine, only inside the private
# environment that the test scripts make (scripts/wine-env.sh).
#   wine-run.sh i686|x86_64 PROGRAM [ARGS...]
if [ -z "${TRAWLEX_WINE_ENV:-}" ]; then
  echo "Run the tests with ./test.sh: it makes the private Wine prefix and X display they need." >&2
  exit 2
fi
source "$(dirname "$0")/host-arch.sh"
loader=$(wine_loader_for "$1") || { echo "unknown architecture '$1'" >&2; exit 2; }
shift
exec "$loader" "$@"
