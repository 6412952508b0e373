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
  start_both
  echo "Trawlex and pond.exe run on $DISPLAY; close Trawlex to end."
  wait "$trawlex_pid" || true
  kill "$pond_pid" 2>/dev/null || true
  wait "$pond_pid" 2>/dev/null || true
  exit 0
fi

echo "No reachable X display: running on a private one to take a screenshot."
export WINE_ENV_SCREEN=${WINE_ENV_SCREEN:-1280x800x24}
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start
start_both
# Both windows shown (bounded wait), then a moment for their first paint.
for _ in $(seq 1 300); do
  tree=$(xwininfo -root -tree 2>/dev/null || true)
  if grep -q '"Trawlex v.1.3' <<<"$tree" && grep -q '"Lineage II' <<<"$tree"; then
    break
  fi
  sleep 0.1
done
sleep 2
shot=$PWD/build/trawlex-screenshot.png
import -display "$DISPLAY" -window root "$shot"
echo "Screenshot of Trawlex beside pond.exe: $shot"
