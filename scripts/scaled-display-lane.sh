#!/usr/bin/env bash
# Trawlex on scaled displays: Wine 10 stretches a window that is not DPI-aware,
# as Windows does at 125-200 % display scaling, so the pond is drawn the way a
# scaled display draws the game client. Each game is the end-to-end test of the
# x86_64 build (two minutes, the pond chosen from the list, Start pressed), run
# under Debian 13's 64-bit Wine 10 in a root of its own (scripts/wine10-root.sh),
# at a system DPI set in its prefix:
#   key mode 1 at 96, 120, 144 and 192 DPI, the 120 DPI game with night fish
#   (their bar turns another colour, past a smoothed edge); the mouse emulator at 144 DPI, its
#   click points captured with Ctrl+A; key mode 1 at 144 DPI with the pond
#   declaring itself DPI-aware (drawn unstretched, so the scale must come out 1).
# Each is judged by the rule every game is held to (fish caught, an escape at
# twice the HP allowed in 25 fights, no cast in mid-fight).
# Two games at a time, each with its own
# Xvfb display and Wine prefix. Prints every game's pond summary; the logs stay
# in build/scaled-display-lane/.
#   scaled-display-lane.sh [TOTALS_FILE]
# With TOTALS_FILE, a closing line in ctest's words ("N% tests passed, F tests
# failed out of T") is appended to it, so test.sh counts the games with its tests.
# Needs root (a chroot and its mounts), an x86_64 host and the x86_64 build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
source scripts/wine10-root.sh

totals=${1:-}
[ -z "$totals" ] || totals=$(realpath "$totals")
bin=build/win-x86_64/bin
out=build/scaled-display-lane
programs=(win_end_to_end_test.exe Trawlex.exe pond.exe)

skip() {
  echo "Scaled-display lane left out: $1"
  exit 0
}
[ "$(uname -m)" = x86_64 ] || skip "Debian 13's Wine 10 root is amd64; this host is $(uname -m)"
[ "$(id -u)" -eq 0 ] || skip "a chroot and its mounts need root"
for p in "${programs[@]}"; do
  [ -f "$bin/$p" ] || { echo "Scaled-display lane: no $bin/$p (scripts/build.sh x86_64)" >&2; exit 1; }
done

# The mounts of the root (and those debootstrap makes) are this run's alone: in a
# mount namespace of its own they are never seen outside, and go when it ends.
if [ -z "${TRAWLEX_LANE_OWN_MOUNTS:-}" ]; then
  export TRAWLEX_LANE_OWN_MOUNTS=1
  exec unshare --mount --propagation private "$0" "$@"
fi

# name, DPI, the end-to-end test to run, further pond options. In pairs, the
# longest work spread evenly over the two slots.
games=(
  "keys-144|144|EndToEnd.KeyMode1*|"
  "mouse-144|144|EndToEnd.MouseEmulator*|"
  "night-120|120|EndToEnd.KeyMode1*|--upper-grade"
  "keys-192|192|EndToEnd.KeyMode1*|"
  "aware-144|144|EndToEnd.KeyMode1*|--dpi-aware"
  "keys-96|96|EndToEnd.KeyMode1*|"
)
slots=2
start=$(date +%s)
reported=0
# The closing line for test.sh's totals; a run that ends before its games did
# (no root made, no mounts) counts every game as failed.
report() {
  reported=1
  [ -n "$totals" ] || return 0
  echo "$(($1 * 100 / ${#games[@]}))% tests passed, $((${#games[@]} - $1)) tests failed out of ${#games[@]}" \
    >>"$totals"
}

run=""
xvfb_pids=()
slot_pids=()
stop() {
  local pid i
  for pid in "${slot_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Every Wine program of a slot ends with its prefix's wineserver.
  for ((i = 1; i <= slots; i++)); do
    if [ -z "$run" ] || [ ! -d "$WINE10_ROOT$run/slot$i/prefix" ]; then continue; fi
    WINE10_PREFIX=$run/slot$i/prefix DISPLAY='' wine10_env wineserver -k 2>/dev/null || true
    WINE10_PREFIX=$run/slot$i/prefix DISPLAY='' wine10_env --timeout 30 wineserver -w 2>/dev/null ||
      true
  done
  for pid in "${slot_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  for pid in "${xvfb_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wine10_unmount
  [ -n "$run" ] && rm -rf --one-file-system "${WINE10_ROOT:?}$run"
  [ $reported -eq 1 ] || report 0
  return 0
}
trap stop EXIT
trap 'exit 130' INT TERM

wine10_root_ensure
wine10_mount
run=$(mktemp -d "$WINE10_ROOT/tmp/trawlex-lane.XXXXXX")
run=${run#"$WINE10_ROOT"}
mkdir -p "$WINE10_ROOT$run/bin"
for p in "${programs[@]}"; do cp "$bin/$p" "$WINE10_ROOT$run/bin/"; done
rm -rf "$out"
mkdir -p "$out"

# Room for the pond stretched to twice its size beside Trawlex.
for ((i = 1; i <= slots; i++)); do
  mkdir -p "$WINE10_ROOT$run/slot$i"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp \
    3>"$WINE10_ROOT$run/slot$i/display" >"$out/xvfb-$i.log" 2>&1 &
  xvfb_pids+=($!)
done

# Restarts the slot's wineserver, which reads LogPixels afresh for the programs
# started after it. The server and Wine's services are started here with no pipe
# of ours open, since they would hold it open.
wine10_restart() {
  wine10_env wineserver -k 2>/dev/null || true
  wine10_env --timeout 30 wineserver -w 2>/dev/null || true
  wine10_env wineserver -p </dev/null >/dev/null 2>&1
  wine10 --timeout 120 wineboot </dev/null >/dev/null 2>&1
}

# One game: the DPI set, the test run with a bound, what is left of it ended.
play() {
  local name=$1 dpi=$2 filter=$3 pond_options=$4 log="$out/$1.log" status=0
  wine10 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >/dev/null 2>&1
  wine10_restart
  wine10_env --timeout 300 TRAWLEX_POND_OPTIONS="$pond_options" "$WINE10_LOADER" \
    "$run/bin/win_end_to_end_test.exe" --gtest_filter="$filter" </dev/null >"$log" 2>&1 ||
    status=$?
  wine10_env wineserver -k 2>/dev/null || true
  grep -q '^\[  PASSED  \] 1 test' "$log" || [ "$status" != 0 ] || status=1
  local summary
  summary=$(grep -o 'casts=.*' "$log" | tail -n1 || true)
  printf '%-10s %3s DPI  %-28s %s  %s\n' "$name" "$dpi" "$filter${pond_options:+ $pond_options}" \
    "$([ "$status" = 0 ] && echo PASS || echo "FAIL($status)")" "${summary:-no pond summary}"
}

# A slot: its display, its prefix (windows unmanaged, Wine's fonts linked in, as
# in the other Wine lanes), then its games one after another.
slot() {
  local i=$1 n
  shift
  for n in $(seq 1 100); do
    [ -s "$WINE10_ROOT$run/slot$i/display" ] && break
    sleep 0.1
  done
  DISPLAY=":$(head -n1 "$WINE10_ROOT$run/slot$i/display" 2>/dev/null)"
  export DISPLAY
  export WINE10_PREFIX=$run/slot$i/prefix
  mkdir -p "$WINE10_ROOT$WINE10_PREFIX"
  if [ "$DISPLAY" = ":" ] || ! {
    wine10_env wineserver -p </dev/null >/dev/null 2>&1 &&
      wine10 --timeout 120 wineboot -i </dev/null >"$out/wineboot-$i.log" 2>&1 &&
      wine_env_unmanaged_windows wine10 &&
      wine_prefix_link_fonts "$WINE10_ROOT$WINE10_PREFIX" "$WINE10_ROOT"
  }; then
    for n in "$@"; do echo "${n%%|*}  FAIL: slot $i had no display or prefix"; done
    return 1
  fi
  for n in "$@"; do
    IFS='|' read -r name dpi filter pond_options <<<"$n"
    play "$name" "$dpi" "$filter" "$pond_options"
  done
}

echo "== Scaled-display lane: Wine 10 ($(wine10_version)), x86_64 build, ${#games[@]} games of 2 minutes, $slots at a time =="
for ((i = 1; i <= slots; i++)); do
  mine=()
  for ((g = i - 1; g < ${#games[@]}; g += slots)); do mine+=("${games[$g]}"); done
  slot "$i" "${mine[@]}" >"$out/slot-$i.txt" 2>&1 &
  slot_pids+=($!)
done
for pid in "${slot_pids[@]}"; do wait "$pid" || true; done
slot_pids=()

cat "$out"/slot-*.txt
# A game that never reported counts as failed.
passed=$(cat "$out"/slot-*.txt | grep -c ' PASS ' || true)
failed=$((${#games[@]} - passed))
echo "Scaled-display lane: $passed passed, $failed failed, $(($(date +%s) - start)) s; logs in $out/"
report "$passed"
[ "$failed" -eq 0 ]
