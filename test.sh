#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the host tests
# of the portable code (with sanitizers), then the Windows tests under Wine, of the
# architecture this host can run (TRAWLEX_ARCH=i686|x86_64|both forces a choice),
# and the release zip of each build the host can run. Then games at 96-192 DPI
# under Wine 10 (scripts/scaled-display-lane.sh). On a host that runs no 32-bit
# code, the i686 build's tests then run in a full-system VM (scripts/vm-lane.sh).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
source scripts/host-arch.sh
source scripts/wine-env.sh
host_arch_choose || { echo "$TRAWLEX_ARCH_REASON" >&2; exit 2; }

# Both architectures are always built, so neither can break unseen.
scripts/build.sh --host i686 x86_64

trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start

# Every ctest's closing line is kept, for one line of totals at the end.
summary=build/test-summary.txt
: >"$summary"
run_ctest() { ctest "$@" | tee -a "$summary"; }

status=0
run_ctest --test-dir build/host --output-on-failure -j"$(nproc)" || status=1
echo "Windows tests: $TRAWLEX_ARCH_REASON"
for arch in $TRAWLEX_ARCHES; do
  echo "== Windows tests, $arch build =="
  # Side by side, one a lane: a lane has its own screen and input.
  # shellcheck disable=SC2046
  run_ctest --test-dir "$(build_dir_for "$arch")" --output-on-failure $(wine_env_ctest_args) || status=1
done
for arch in $TRAWLEX_PACKAGE_ARCHES; do
  case " $TRAWLEX_ARCHES " in *" $arch "*) continue ;; esac
  echo "== Release zip of the $arch build, which this host runs too =="
  # shellcheck disable=SC2046
  run_ctest --test-dir "$(build_dir_for "$arch")" --output-on-failure $(wine_env_ctest_args) \
    -R '^win_package_test$' || status=1
done
echo "Windows tests ran on: $TRAWLEX_ARCHES ($TRAWLEX_ARCH_REASON)"

# Scaled displays: games under a Wine that stretches the pond as Windows stretches
# the game client, in displays and prefixes of their own; they count in the
# totals below.
wine_env_stop
scripts/scaled-display-lane.sh "$summary" || status=1

# Where the host runs no 32-bit code, the release build's tests run in a whole
# emulated machine whose kernel does; they count in the totals too.
[ "$TRAWLEX_HOST_RUNS_32BIT" = 1 ] || scripts/vm-lane.sh "$summary" || status=1
awk '/tests passed, [0-9]+ tests failed out of [0-9]+/ { failed += $4; all += $NF }
     END { printf "tests: %d passed, %d failed\n", all - failed, failed }' "$summary"
exit $status
