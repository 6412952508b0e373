#!/usr/bin/env bash
# Builds and runs the Windows tests of the architecture the host runs (see
# host-arch.sh), in a private Wine prefix and X display; extra arguments go to
# ctest, e.g.  scripts/win-tests.sh -R win_key_modes_test
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-arch.sh
source scripts/wine-env.sh

host_arch_choose || { echo "$TRAWLEX_ARCH_REASON" >&2; exit 2; }
echo "Windows tests: $TRAWLEX_ARCH_REASON"
# shellcheck disable=SC2086
scripts/build.sh $TRAWLEX_ARCHES

trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start

status=0
for arch in $TRAWLEX_ARCHES; do
  echo "== Windows tests, $arch build =="
  # Side by side, one a lane: a lane has its own screen and input.
  # shellcheck disable=SC2046
  ctest --test-dir "$(build_dir_for "$arch")" --output-on-failure $(wine_env_ctest_args) "$@" || status=1
done
exit $status
