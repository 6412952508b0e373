#!/usr/bin/env bash
# Builds the Windows programs, for both architectures, and (with --host) the
# portable code natively for the host tests.
#   build.sh [--host] [i686] [x86_64]   (no architecture named: both)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-arch.sh

host=0
arches=()
for a in "$@"; do
  case "$a" in
    --host) host=1 ;;
    i686 | x86_64) arches+=("$a") ;;
    *) echo "build.sh: unknown argument '$a'" >&2; exit 2 ;;
  esac
done
[ ${#arches[@]} -gt 0 ] || arches=(i686 x86_64)

jobs=$(nproc)
if [ $host -eq 1 ]; then
  cmake -S . -B build/host -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/host -j"$jobs"
fi
for arch in "${arches[@]}"; do
  dir=$(build_dir_for "$arch")
  # A tree configured with the POSIX-threads compilers keeps them in its cache,
  # and their thread library imports what Windows XP lacks: start it afresh.
  if grep -q '^CMAKE_CXX_COMPILER:.*-posix$' "$dir/CMakeCache.txt" 2>/dev/null; then
    echo "build.sh: $dir was configured with a POSIX-threads compiler; configuring it afresh"
    rm -rf "$dir"
  fi
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$dir" -j"$jobs"
done
