#!/usr/bin/env bash
# Makes the release zip from the Windows build: Trawlex.exe with its companions
# Kestrel.exe and Osprey.exe side by side, the player's guide as README-ru.txt and
# SHA256SUMS of those four. The version is the one src/core/version.h gives the
# program.
#   package.sh [i686|x86_64] [--out DIR] [--from BUILD_DIR]
# i686 (the default) is the release: build/Trawlex-<version>-win32.zip. x86_64
# makes Trawlex-<version>-win64.zip, for testing the package on hosts that run no
# 32-bit code. The build (build/win-<arch>) is brought up to date first; with
# --from, the programs are taken as they are from that build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-arch.sh

arch=i686
out=build
from=""
while [ $# -gt 0 ]; do
  case "$1" in
    i686 | x86_64) arch=$1 ;;
    --out) out=${2:?--out needs a folder}; shift ;;
    --from) from=${2:?--from needs a build folder}; shift ;;
    *) echo "package.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done

version=$(sed -n 's/^#define TRAWLEX_VERSION_TEXT "\([0-9][0-9.]*\)"$/\1/p' src/core/version.h)
[ -n "$version" ] || { echo "package.sh: no TRAWLEX_VERSION_TEXT in src/core/version.h" >&2; exit 1; }
case "$arch" in
  i686) platform=win32 ;;
  x86_64) platform=win64 ;;
esac

if [ -z "$from" ]; then
  scripts/build.sh "$arch"
  from=$(build_dir_for "$arch")
fi
bin=$from/bin
for f in Trawlex.exe Kestrel.exe Osprey.exe; do
  [ -f "$bin/$f" ] || { echo "package.sh: $bin/$f is missing; build first" >&2; exit 1; }
done

stage=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp "$bin/Trawlex.exe" "$bin/Kestrel.exe" "$bin/Osprey.exe" "$stage/"
# The build keeps debug information for the tests; the player needs none of it.
# Trawlex.exe is built by the architecture's compiler, the companions always 64-bit.
strip_for() { command -v "$1-w64-mingw32-strip" || echo strip; }
"$(strip_for "$arch")" --strip-all "$stage/Trawlex.exe"
"$(strip_for x86_64)" --strip-all "$stage/Kestrel.exe" "$stage/Osprey.exe"
# An ASCII name: the zip folders of older Windows show UTF-8 names garbled.
cp docs/guide-ru.txt "$stage/README-ru.txt"
files=(Trawlex.exe Kestrel.exe Osprey.exe README-ru.txt)
(cd "$stage" && sha256sum "${files[@]}" >SHA256SUMS)

mkdir -p "$out"
zip=$(cd "$out" && pwd)/Trawlex-$version-$platform.zip
rm -f "$zip"
# Every entry dated by the last commit, so the same sources give the same zip.
stamp=$(git log -1 --format=%cd --date=format:'%Y-%m-%d %H:%M:%S' 2>/dev/null || date '+%Y-%m-%d %H:%M:%S')
(cd "$stage" && cmake -E tar cf "$zip" --format=zip --mtime="$stamp" "${files[@]}" SHA256SUMS)
echo "$zip"
