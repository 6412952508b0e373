#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the host tests
# of the portable code (with sanitizers), then the Windows tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/host -j"$jobs"
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/win -j"$jobs"

source scripts/wine-env.sh
trap wine_env_stop EXIT
trap 'exit 130' INT TERM
wine_env_start

status=0
ctest --test-dir build/host --output-on-failure -j"$jobs" || status=1
# Windows programs one at a time: they share the screen and the input.
ctest --test-dir build/win --output-on-failure || status=1
exit $status
