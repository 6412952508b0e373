#!/usr/bin/env bash
# Endurance run: the real Trawlex.exe plays the simulated game under Wine for a
# number of minutes (default 60), driven from outside as a player drives it, then
# idles for a minute after Stop. Every 30 s its handles, GDI and USER objects,
# private memory and CPU time are sampled from outside; at the end come a table
# and the verdict (counts flat, CPU use, and the game judged by the rule every game
# is held to: fish caught, an escape at twice the HP allowed in 25 fights, no cast
# in mid-fight).
#   endurance.sh [minutes] [key mode 0-8]     (key mode default 1: posted keys)
# The Windows test win_endurance_test runs the same for 3 minutes.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-60}
mode=${2:-1}
[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || { echo "endurance.sh: minutes must be a whole number above 0" >&2; exit 2; }
[[ "$mode" =~ ^[0-8]$ ]] || { echo "endurance.sh: the key mode is 0 to 8" >&2; exit 2; }

scripts/install-deps.sh
source scripts/host-arch.sh
source scripts/wine-env.sh
host_arch_choose || { echo "$TRAWLEX_ARCH_REASON" >&2; exit 2; }
arch=${TRAWLEX_ARCHES%% *}
echo "Endurance run of the $arch build ($TRAWLEX_ARCH_REASON)"
scripts/build.sh "$arch" >/dev/null

trap wine_env_stop EXIT
trap 'exit 130' INT TERM
# One lane: a display and a prefix of its own.
export TRAWLEX_WINE_LANES=1
wine_env_start
TRAWLEX_ENDURANCE_MINUTES=$minutes TRAWLEX_ENDURANCE_IDLE_S=60 TRAWLEX_ENDURANCE_KEY_MODE=$mode \
  scripts/wine-run.sh "$arch" "$(build_dir_for "$arch")/bin/win_endurance_test.exe"
