#!/usr/bin/env bash
# Builds Trawlex and starts it under Wine beside the simulated game pond.exe.
#
# With a reachable X display ($DISPLAY) both windows open there, in a Wine prefix
# of this build (build/wine-prefix, not your own ~/.wine); the script ends when
# Trawlex is closed. Without one, both run on a private Xvfb display, the script
# takes a screenshot of that screen, says where it went, and ends both again.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
source scripts/host-arch.sh
source scripts/wine-env.sh
host_arch_choose || { echo "$TRAWLEX_ARCH_REASON" >&2; exit 2; }
arch=${TRAWLEX_ARCHES%% *}
echo "Running the $arch build: $TRAWLEX_ARCH_REASON"
scripts/build.sh "$arch"
bin=$(build_dir_for "$arch")/bin
loader=$(wine_loader_for "$arch")

# Both programs, the game first; Trawlex in the foreground of the shell.
start_both() {
  "$loader" "$bin/pond.exe" &
  pond_pid=$!
  "$loader" "$bin/Trawlex.exe" &
  trawlex_pid=$!
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export WINEPREFIX=$PWD/build/wine-prefix WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  boot_loader=$(wine_boot_loader)
  [ "$boot_loader" = wine ] || export WINELOADER=$boot_loader
  if [ ! -d "$WINEPREFIX" ]; then
    echo "Preparing the Wine prefix $WINEPREFIX ..."
    "$boot_loader" wineboot -i >/dev/null 2>&1
  fi
  wine_prefix_link_fonts "$WINEPREFIX"
  start_both
  echo "Trawlex and pond.exe run on $DISPLAY; close Trawlex to end."
  wait "$trawlex_pid" || true
  kill "$pond_pid" 2>/dev/null || true
  wait "$pond_pid" 2>/dev/null || true
  exit 0
fi

echo "No reachable X display: playing a scripted minute on a private one."
export WINE_ENV_SCREEN=${WINE_ENV_SCREEN:-1280x800x24}
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start
pond_log=$PWD/build/pond-run.log
rm -f "$pond_log"
"$loader" "$bin/pond.exe" --hooked --duration 60 --log "Z:${pond_log//\//\\}" &
pond_pid=$!
"$loader" "$bin/Trawlex.exe" &
trawlex_pid=$!
# The user's part: choose the pond, key mode 1, press Start.
"$loader" "$bin/TrawlexDriver.exe" --window "Lineage II" --mode 1 ||
  echo "The driver could not start fishing (see above)." >&2
shots=$PWD/build/screenshots
mkdir -p "$shots"
rm -f "$shots"/*.png
import -display "$DISPLAY" -window root "$shots/fishing-started.png"
# A shot every 15 s until the pond ends its minute by itself.
for n in 1 2 3 4; do
  for _ in $(seq 1 150); do
    kill -0 "$pond_pid" 2>/dev/null || break 2
    sleep 0.1
  done
  import -display "$DISPLAY" -window root "$shots/after-$((n * 15))s.png"
done
wait "$pond_pid" 2>/dev/null || true
"$loader" "$bin/TrawlexDriver.exe" --close || true
wait "$trawlex_pid" 2>/dev/null || true
# Judged by the rule every game is held to.
"$loader" "$bin/TrawlexDriver.exe" --judge "Z:${pond_log//\//\\}" || true
echo "Screenshots: $shots"
