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
  # One at a time: they share the screen and the input.
  ctest --test-dir "$(build_dir_for "$arch")" --output-on-failure "$@" || status=1
done
exit $status
