#!/usr/bin/env bash
# Plays the pond end to end with the real Trawlex.exe, in key mode 1 and with the
# mouse emulator, each at Wine's own price per read of the screen and at a
# compositor's (16 ms a read), several times, two games at a time, and prints the
# pond's summary of each game.
#   bench/run-games.sh [seconds per game, default 180] [games per setting, default 3]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-arch.sh
source scripts/wine-env.sh
seconds=${1:-180}
repeats=${2:-3}

host_arch_choose || { echo "$TRAWLEX_ARCH_REASON" >&2; exit 2; }
arch=${TRAWLEX_ARCHES%% *}
echo "Games: $TRAWLEX_ARCH_REASON"
dir=$(build_dir_for "$arch")
scripts/build.sh "$arch" >/dev/null
preload="$PWD/$dir/slow_screen/\$LIB/libslow_screen_reads.so"

trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start
out=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-games.XXXXXX")

# One game in one lane: name, lane, price in ms (0: none), gtest filter.
play() {
  local name=$1 lane=$2 price=$3 filter=$4
  (
    export CTEST_RESOURCE_GROUP_0_WINE="id:$lane" TRAWLEX_POND_SECONDS=$seconds
    [ "$price" -gt 0 ] && export LD_PRELOAD=$preload TRAWLEX_SCREEN_READ_MS=$price
    scripts/wine-run.sh "$arch" "$dir/bin/win_end_to_end_test.exe" --gtest_filter="$filter"
  ) >"$out/$name.log" 2>&1 || echo "  ($name failed, see $out/$name.log)" | tee -a "$out/summary"
  printf '%-18s %s\n' "$name" "$(grep -o 'casts=.*' "$out/$name.log" | tail -n1 || echo 'no summary')"
}

games=()
for n in $(seq 1 "$repeats"); do
  for price in 0 16; do
    games+=("mode1-${price}ms-$n $price EndToEnd.KeyMode1*")
    games+=("mouse-${price}ms-$n $price EndToEnd.MouseEmulator*")
  done
done
echo "$seconds s a game; the pond's summary of each:"
for ((i = 0; i < ${#games[@]}; i += 2)); do
  read -r a price_a filter_a <<<"${games[$i]}"
  read -r b price_b filter_b <<<"${games[$((i + 1))]}"
  play "$a" 1 "$price_a" "$filter_a" &
  first=$!
  play "$b" 2 "$price_b" "$filter_b" &
  # Only these two: the lanes' X servers are children of this shell too.
  wait "$first" $!
done
grep -q failed "$out"/summary 2>/dev/null || rm -rf "$out"
