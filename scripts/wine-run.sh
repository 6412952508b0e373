#!/usr/bin/env bash
# Runs a Windows program of one architecture under Wine, only inside the private
# environment that the test scripts make (scripts/wine-env.sh), in the lane CTest
# gave the test (its "wine" resource), or lane 1 outside CTest.
#   wine-run.sh i686|x86_64 PROGRAM [ARGS...]
if [ -z "${TRAWLEX_WINE_ENV:-}" ]; then
  echo "Run the tests with ./test.sh: it makes the private Wine prefix and X display they need." >&2
  exit 2
fi
here=$(dirname "$0")
source "$here/host-arch.sh"
source "$here/wine-env.sh"
lane=1
if [ -n "${CTEST_RESOURCE_GROUP_0_WINE:-}" ]; then
  lane=${CTEST_RESOURCE_GROUP_0_WINE#id:}
  lane=${lane%%,*}
fi
wine_env_enter_lane "$lane" || { echo "no Wine lane '$lane'" >&2; exit 2; }
loader=$(wine_loader_for "$1") || { echo "unknown architecture '$1'" >&2; exit 2; }
shift
exec "$loader" "$@"
