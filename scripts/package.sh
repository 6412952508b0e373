#!/usr/bin/env bash
# Makes the release zips from the Windows builds: Trawlex.exe with its companions
# Kestrel.exe and Osprey.exe side by side, the player's guide as README-ru.txt and
# SHA256SUMS of those four. The version is the one src/core/version.h gives the
# program.
#   package.sh [i686] [x86_64] [--out DIR] [--from BUILD_DIR]
# With no architecture named, both: build/Trawlex-<version>-win32.zip from the
# i686 build and build/Trawlex-<version>-win64.zip from the x86_64 one. Each build
# (build/win-<arch>) is brought up to date first; with --from (one architecture
# only), the programs are taken as they are from that build tree. Prints the path
# of each zip made, one a line.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-arch.sh

arches=()
out=build
from=""
while [ $# -gt 0 ]; do
  case "$1" in
    i686 | x86_64) arches+=("$1") ;;
    --out) out=${2:?--out needs a folder}; shift ;;
    --from) from=${2:?--from needs a build folder}; shift ;;
    *) echo "package.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done

version=$(sed -n 's/^#define TRAWLEX_VERSION_TEXT "\([0-9][0-9.]*\)"$/\1/p' src/core/version.h)
[ -n "$version" ] || { echo "package.sh: no TRAWLEX_VERSION_TEXT in src/core/version.h" >&2; exit 1; }
[ ${#arches[@]} -gt 0 ] || arches=(i686 x86_64)
if [ -n "$from" ] && [ ${#arches[@]} -ne 1 ]; then
  echo "package.sh: --from takes the programs of one build; name its architecture" >&2
  exit 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Every entry dated by the last commit, so the same sources give the same zip.
stamp=$(git log -1 --format=%cd --date=format:'%Y-%m-%d %H:%M:%S' 2>/dev/null || date '+%Y-%m-%d %H:%M:%S')
stage=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
# The build keeps debug information for the tests; the player needs none of it.
strip_for() { command -v "$1-w64-mingw32-strip" || echo strip; }

# package_one ARCH: the zip of one build, its path printed.
package_one() {
  local arch=$1 platform from=$from
  case "$arch" in
    i686) platform=win32 ;;
    x86_64) platform=win64 ;;
  esac
  if [ -z "$from" ]; then
    scripts/build.sh "$arch" >&2
    from=$(build_dir_for "$arch")
  fi
  local bin=$from/bin f
  for f in Trawlex.exe Kestrel.exe Osprey.exe; do
    [ -f "$bin/$f" ] || { echo "package.sh: $bin/$f is missing; build first" >&2; return 1; }
  done
  local dir=$stage/$platform
  mkdir "$dir"
  cp "$bin/Trawlex.exe" "$bin/Kestrel.exe" "$bin/Osprey.exe" "$dir/"
  # Trawlex.exe is built by the architecture's compiler, the companions always 64-bit.
  "$(strip_for "$arch")" --strip-all "$dir/Trawlex.exe"
  "$(strip_for x86_64)" --strip-all "$dir/Kestrel.exe" "$dir/Osprey.exe"
  # An ASCII name: the zip folders of older Windows show UTF-8 names garbled.
  cp docs/guide-ru.txt "$dir/README-ru.txt"
  local files=(Trawlex.exe Kestrel.exe Osprey.exe README-ru.txt)
  (cd "$dir" && sha256sum "${files[@]}" >SHA256SUMS)
  local zip=$out/Trawlex-$version-$platform.zip
  rm -f "$zip"
  (cd "$dir" && cmake -E tar cf "$zip" --format=zip --mtime="$stamp" "${files[@]}" SHA256SUMS)
  echo "$zip"
}

for arch in "${arches[@]}"; do
  package_one "$arch"
done
