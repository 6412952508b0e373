#!/usr/bin/env bash
# Builds (when needed) and runs the screen reads benchmark under Wine, on a
# private 1920x1080 X display, with the Windows build this host can run: once at
# Wine's own price per read of the screen, once at a compositor's (16 ms a read,
# or TRAWLEX_SCREEN_READ_MS).
#   bench/run-bench.sh [i686|x86_64]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-arch.sh
source scripts/wine-env.sh

[ $# -gt 0 ] && export TRAWLEX_ARCH=$1
host_arch_choose || { echo "$TRAWLEX_ARCH_REASON" >&2; exit 2; }
arch=${TRAWLEX_ARCHES%% *}
echo "Benchmark: $TRAWLEX_ARCH_REASON"

dir=$(build_dir_for "$arch")
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" --target screen_reads_bench slow_screen

export WINE_ENV_SCREEN=1920x1080x24
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start
status=0
scripts/wine-run.sh "$arch" "$dir/bin/screen_reads_bench.exe" || status=1
echo
LD_PRELOAD="$PWD/$dir/slow_screen/\$LIB/libslow_screen_reads.so" \
  TRAWLEX_SCREEN_READ_MS=${TRAWLEX_SCREEN_READ_MS:-16} \
  scripts/wine-run.sh "$arch" "$dir/bin/screen_reads_bench.exe" || status=1
exit $status
