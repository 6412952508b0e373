#!/usr/bin/env bash
# The release zip, made by scripts/package.sh from this build and unpacked into an
# empty folder: its files, their checksums, and then (package_test.exe under Wine)
# the unpacked Trawlex.exe's version and a game played with it.
#   package_test.sh ARCH BUILD_DIR PACKAGE_TEST_EXE
# Runs inside the private Wine environment, like every Windows test.
set -euo pipefail
arch=$1
build_dir=$2
test_exe=$3
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
zip=$("$root/scripts/package.sh" "$arch" --from "$build_dir" --out "$work")
name=$(basename "$zip")
echo "Testing $name (the $arch build)"
version=${name#Trawlex-}
version=${version%-win*.zip}

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
listing=$(cd "$work/unpacked" && find . -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')
expected="Kestrel.exe Osprey.exe README-ru.txt SHA256SUMS Trawlex.exe "
if [ "$listing" != "$expected" ]; then
  echo "FAIL: the zip holds '$listing', expected '$expected'" >&2
  exit 1
fi
(cd "$work/unpacked" && sha256sum --quiet -c SHA256SUMS) || { echo "FAIL: checksums" >&2; exit 1; }
cmp "$work/unpacked/README-ru.txt" "$root/docs/guide-ru.txt" || { echo "FAIL: guide" >&2; exit 1; }
# The guide's title names the version it describes.
head -c 200 "$work/unpacked/README-ru.txt" | grep -q "Trawlex $version " ||
  { echo "FAIL: the guide's title does not name version $version" >&2; exit 1; }
# Its first lines tell which zip to take, by name.
head -c 600 "$work/unpacked/README-ru.txt" | grep -qF "$name" ||
  { echo "FAIL: the guide's first lines do not name $name" >&2; exit 1; }
echo "Files and checksums: OK"

# Wine's drive Z: is the root of the Linux file system.
TRAWLEX_PACKAGE_DIR="Z:${work//\//\\}\\unpacked" TRAWLEX_PACKAGE_VERSION=$version \
  "$root/scripts/wine-run.sh" "$arch" "$test_exe"
