# Sourced by the scripts that run Windows programs: which build of the Windows
# programs this host can run under Wine, and with which Wine loader.
#
# i686 programs need a kernel that runs 32-bit x86 code; some 64-bit kernels are
# built without it, and there 32-bit Wine fails with "Exec format error". So the
# host is asked by running a tiny 32-bit program, not guessed from packages.
#
#   TRAWLEX_ARCH=i686|x86_64|both   forces a choice (refused if the host cannot)
#   TRAWLEX_PROBE32=PROGRAM         runs PROGRAM in place of the built-in probe

# A minimal 32-bit Linux program (ELF, i386) that exits with status 0.
host_arch_write_probe() {
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'  >"$1"
  printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' >>"$1"
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00' >>"$1"
  printf '\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08' >>"$1"
  printf '\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00' >>"$1"
  printf '\x00\x10\x00\x00' >>"$1"
  # mov eax, 1 (exit); xor ebx, ebx; int 0x80
  printf '\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >>"$1"
  chmod +x "$1"
}

# Succeeds when the host runs 32-bit x86 programs. HOST_ARCH_PROBE_OUTPUT holds
# what the probe said when it did not.
host_runs_32bit() {
  local probe dir status
  if [ -n "${TRAWLEX_PROBE32:-}" ]; then
    probe=$TRAWLEX_PROBE32
  else
    dir=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-probe.XXXXXX")
    probe="$dir/probe32"
    host_arch_write_probe "$probe"
  fi
  HOST_ARCH_PROBE_OUTPUT=$("$probe" 2>&1) && status=0 || status=$?
  [ -n "${dir:-}" ] && rm -rf "$dir"
  return "$status"
}

# Sets TRAWLEX_ARCHES (the builds to run: "i686", "x86_64" or "i686 x86_64"),
# TRAWLEX_ARCH_REASON (one line saying why) and TRAWLEX_PACKAGE_ARCHES (the builds
# whose release zip the host can play). Fails, with the reason, when a forced
# choice is one the host cannot run.
host_arch_choose() {
  # Nothing chosen until a choice succeeds: a refused one must not leave an older one.
  TRAWLEX_ARCHES=""
  local runs32=0
  host_runs_32bit && runs32=1
  local why32="this host runs 32-bit x86 code"
  if [ $runs32 -eq 0 ]; then
    why32="this host runs no 32-bit x86 code (${HOST_ARCH_PROBE_OUTPUT:-the 32-bit probe failed})"
  fi
  case "${TRAWLEX_ARCH:-}" in
    "")
      if [ $runs32 -eq 1 ]; then
        TRAWLEX_ARCHES="i686"
        TRAWLEX_ARCH_REASON="i686, the release build: $why32"
      else
        TRAWLEX_ARCHES="x86_64"
        TRAWLEX_ARCH_REASON="x86_64 in place of i686: $why32"
      fi
      ;;
    x86_64)
      TRAWLEX_ARCHES="x86_64"
      TRAWLEX_ARCH_REASON="x86_64, forced by TRAWLEX_ARCH"
      ;;
    i686 | both)
      if [ $runs32 -eq 0 ]; then
        TRAWLEX_ARCH_REASON="TRAWLEX_ARCH=$TRAWLEX_ARCH cannot be run: $why32"
        return 1
      fi
      if [ "$TRAWLEX_ARCH" = both ]; then TRAWLEX_ARCHES="i686 x86_64"; else TRAWLEX_ARCHES="i686"; fi
      TRAWLEX_ARCH_REASON="$TRAWLEX_ARCHES, forced by TRAWLEX_ARCH"
      ;;
    *)
      TRAWLEX_ARCH_REASON="TRAWLEX_ARCH must be i686, x86_64 or both, not '$TRAWLEX_ARCH'"
      return 1
      ;;
  esac
  TRAWLEX_HOST_RUNS_32BIT=$runs32
  # Every zip the host can run is played, whichever builds the other tests run on.
  TRAWLEX_PACKAGE_ARCHES="x86_64"
  [ $runs32 -eq 1 ] && TRAWLEX_PACKAGE_ARCHES="i686 x86_64"
  export TRAWLEX_ARCHES TRAWLEX_ARCH_REASON TRAWLEX_HOST_RUNS_32BIT TRAWLEX_PACKAGE_ARCHES
}

# The Wine loader for programs of one architecture. Debian's `wine` wrapper takes
# the 32-bit loader whenever wine32 is installed, so 64-bit-only runs name the
# 64-bit loader themselves.
wine_loader_for() {
  case "$1" in
    i686) echo wine ;;
    x86_64)
      local l
      for l in /usr/lib/wine/wine64 /usr/lib/x86_64-linux-gnu/wine/wine64 /opt/wine-stable/bin/wine64; do
        [ -x "$l" ] && { echo "$l"; return 0; }
      done
      command -v wine64 || echo wine
      ;;
    *) return 1 ;;
  esac
}

# The loader that makes the Wine prefix: a 64-bit prefix either way, made by the
# 32-bit-capable wrapper where the host runs 32-bit code (so WoW64 is set up), and
# by the 64-bit loader where it does not.
wine_boot_loader() {
  if [ "${TRAWLEX_HOST_RUNS_32BIT:-1}" = 1 ]; then echo wine; else wine_loader_for x86_64; fi
}

# The build tree of one architecture, relative to the source folder.
build_dir_for() { echo "build/win-$1"; }
