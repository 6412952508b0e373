#!/usr/bin/env bash
# Runs a Windows test program under Wine, only inside the private environment
# that test.sh makes (scripts/wine-env.sh).
if [ -z "${TRAWLEX_WINE_ENV:-}" ]; then
  echo "Run the tests with ./test.sh: it makes the private Wine prefix and X display they need." >&2
  exit 2
fi
exec wine "$@"
