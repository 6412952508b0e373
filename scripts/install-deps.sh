#!/usr/bin/env bash
# Installs what building and testing Trawlex needs on Debian, if it is missing:
# the native and MinGW-w64 compilers, CMake, GoogleTest, Wine with 32-bit support
# and Xvfb (and, on hosts that run no 32-bit code, the emulator for the emulated
# lane); for ./run.sh, xdpyinfo and xwininfo (x11-utils) and ImageMagick's
# import for its screenshot; debootstrap, which makes the Debian 13 root with
# Wine 10 of the scaled-display lane (scripts/wine10-root.sh).
set -euo pipefail

packages=(
  cmake make g++ googletest libgtest-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine64 wine32:i386 xvfb
  x11-utils imagemagick debootstrap
)
# Where the kernel runs no 32-bit code, the emulated lane (scripts/emulated-lane.sh)
# runs 32-bit Wine through qemu-i386-static, and 32-bit Wine needs its preloader
# there. Debian's qemu-user-static registers no emulator for i386 on amd64 itself.
source "$(dirname "$0")/host-arch.sh"
host_runs_32bit || packages+=(qemu-user-static wine32-preloader:i386)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# 32-bit Wine lives in Debian's i386 architecture.
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
