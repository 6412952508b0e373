#!/usr/bin/env bash
# Installs what is missing, on Debian: the native and MinGW-w64 compilers, CMake,
# GoogleTest, Wine with 32-bit support and Xvfb; the 32-bit host compiler
# (gcc-multilib), which builds the 32-bit screen-price library that 32-bit Wine
# preloads; for ./run.sh, xdpyinfo and xwininfo (x11-utils) and ImageMagick's
# import for its screenshot; debootstrap, which makes the Debian 13 root with
# Wine 10 of the scaled-display lane (scripts/wine10-root.sh). On a host that
# runs no 32-bit code, the full-system emulator of the VM lane
# (scripts/vm-lane.sh), without its recommends; the lane fetches its kernel and
# busybox itself, into the build tree.
set -euo pipefail

packages=(
  cmake make g++ gcc-multilib googletest libgtest-dev
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32
  wine wine64 wine32:i386 xvfb
  x11-utils imagemagick debootstrap
)
plain=()
source "$(dirname "$0")/host-arch.sh"
host_runs_32bit || plain+=(qemu-system-x86)

missing=()
missing_plain=()
installed() { dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${plain[@]}"; do installed "$p" || missing_plain+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_plain[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]} ${missing_plain[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# 32-bit Wine lives in Debian's i386 architecture.
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
$sudo apt-get update -qq
[ ${#missing[@]} -eq 0 ] || $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
[ ${#missing_plain[@]} -eq 0 ] ||
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing_plain[@]}"
