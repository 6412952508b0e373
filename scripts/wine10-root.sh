# shellcheck shell=bash
# Sourced by scripts/scaled-display-lane.sh: a Debian 13 (trixie) amd64 root with
# its 64-bit Wine 10, kept between runs on this machine, and the mounts a Wine
# program needs inside it. Wine 10 stretches the windows of programs that are not
# DPI-aware as Windows does on a scaled display; Debian 12's Wine 8 does not.
#
#   TRAWLEX_WINE10_ROOT   where the root lives (default /var/cache/trawlex/debian13-wine10):
#                         outside any build tree, so every clone on the machine shares it
#
# Making it takes about three minutes and 1.7 GB (debootstrap, then Wine's
# packages); it is made where it is missing, under a lock, into a side folder that
# only becomes the root once complete, so a broken run never leaves half a root.

WINE10_ROOT=${TRAWLEX_WINE10_ROOT:-/var/cache/trawlex/debian13-wine10}
# Inside the root: the 64-bit loader, named directly as on hosts without 32-bit code.
WINE10_LOADER=/usr/lib/wine/wine64
WINE10_MOUNTS=(proc sys dev dev/pts dev/shm tmp/.X11-unix)

# The host's own Debian mirror, so the root comes from where the host's packages do.
wine10_mirror() {
  local mirror=""
  if [ -r /etc/apt/sources.list.d/debian.sources ]; then
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$mirror" ] && [ -r /etc/apt/sources.list ]; then
    mirror=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list)
  fi
  echo "${mirror:-http://deb.debian.org/debian}"
}

wine10_root_ready() { [ -e "$WINE10_ROOT/.trawlex-ready" ]; }

# shellcheck disable=SC2016 # the format is dpkg-query's, not the shell's
wine10_version() { chroot "$WINE10_ROOT" dpkg-query -W -f='${Version}' libwine; }

# Makes the root where it is missing. Holds the lock's file descriptor 8 open
# (shared) afterwards, so a second run on the machine waits while one is made.
wine10_root_ensure() {
  mkdir -p "$(dirname "$WINE10_ROOT")"
  exec 8>"$WINE10_ROOT.lock"
  flock -s 8
  wine10_root_ready && return 0
  flock -u 8
  flock -x 8
  if ! wine10_root_ready; then
    local part="$WINE10_ROOT.part" mirror start
    mirror=$(wine10_mirror)
    # A side folder left by a run that died: its mounts are gone with that run's
    # private mount namespace, so it can go.
    rm -rf --one-file-system "$part"
    echo "Making the Debian 13 root with Wine 10 at $WINE10_ROOT (once a machine, ~3 min) ..."
    start=$(date +%s)
    nice -n 10 debootstrap --arch=amd64 --variant=minbase trixie "$part" "$mirror" \
      >"$part.log" 2>&1 || { tail -n 20 "$part.log" >&2; return 1; }
    echo "deb $mirror trixie main" >"$part/etc/apt/sources.list"
    {
      nice -n 10 chroot "$part" apt-get update &&
        DEBIAN_FRONTEND=noninteractive nice -n 10 chroot "$part" apt-get install -y \
          --no-install-recommends wine wine64 libwine fonts-wine &&
        chroot "$part" apt-get clean
    } >>"$part.log" 2>&1 || { tail -n 20 "$part.log" >&2; return 1; }
    touch "$part/.trawlex-ready"
    rm -rf --one-file-system "$WINE10_ROOT"
    mv "$part" "$WINE10_ROOT"
    rm -f "$part.log"
    echo "Root made in $(($(date +%s) - start)) s: Wine $(wine10_version), $(du -sh "$WINE10_ROOT" | cut -f1)"
  fi
  flock -s 8
}

# The mounts a Wine program needs in the root. Called inside a private mount
# namespace (unshare -m), so they are never seen outside this run and vanish with
# it; wine10_unmount undoes them all the same.
wine10_mount() {
  local d
  mkdir -p "$WINE10_ROOT/tmp/.X11-unix"
  mountpoint -q "$WINE10_ROOT/proc" || mount -t proc proc "$WINE10_ROOT/proc"
  for d in "${WINE10_MOUNTS[@]:1}"; do
    mountpoint -q "$WINE10_ROOT/$d" || mount --bind "/$d" "$WINE10_ROOT/$d"
  done
}

wine10_unmount() {
  local i
  for ((i = ${#WINE10_MOUNTS[@]} - 1; i >= 0; i--)); do
    if mountpoint -q "$WINE10_ROOT/${WINE10_MOUNTS[$i]}"; then
      umount "$WINE10_ROOT/${WINE10_MOUNTS[$i]}" || umount -l "$WINE10_ROOT/${WINE10_MOUNTS[$i]}"
    fi
  done
  return 0
}

# Runs a command in the root with Wine's environment for one prefix and display:
#   WINE10_PREFIX (a path inside the root), DISPLAY; further VAR=value words may
#   lead the command, e.g. wine10_env TRAWLEX_POND_OPTIONS=--dpi-aware wine64 x.exe
#   A leading --timeout SECONDS bounds it.
wine10_env() {
  local bound=()
  if [ "$1" = --timeout ]; then
    bound=(timeout "$2")
    shift 2
  fi
  "${bound[@]}" nice -n 10 chroot "$WINE10_ROOT" env -i PATH=/usr/bin:/bin HOME=/root \
    LANG=C.UTF-8 DISPLAY="$DISPLAY" WINEPREFIX="$WINE10_PREFIX" WINEARCH=win64 WINEDEBUG=-all \
    WINELOADER="$WINE10_LOADER" WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}

# A Windows program (or Wine's own, as wineboot) run by the 64-bit loader; a
# leading --timeout SECONDS bounds it.
wine10() {
  local bound=()
  if [ "$1" = --timeout ]; then
    bound=(--timeout "$2")
    shift 2
  fi
  wine10_env "${bound[@]}" "$WINE10_LOADER" "$@"
}
