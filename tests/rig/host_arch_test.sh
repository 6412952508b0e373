#!/usr/bin/env bash
# The host check of scripts/host-arch.sh on both outcomes: which build, Wine loader
# and prefix loader it picks for a host that runs 32-bit code and for one that
# doesn't, and which forced choices it accepts.
set -uo pipefail
source "$(dirname "$0")/../../scripts/host-arch.sh"

failures=0
passes=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    passes=$((passes + 1))
  else
    echo "FAIL: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A program that runs, and one the kernel refuses with "Exec format error" on any
# x86 host: the probe with its machine field turned into ARM's.
runs="$work/runs"
printf '#!/bin/sh\nexit 0\n' >"$runs"
chmod +x "$runs"
foreign="$work/foreign"
host_arch_write_probe "$foreign"
printf '\x28' | dd of="$foreign" bs=1 seek=18 conv=notrunc status=none

# host_arch_choose under a probe and a forced choice; prints arches|runs32|status.
choose() {
  (
    TRAWLEX_PROBE32=$1 TRAWLEX_ARCH=$2
    host_arch_choose
    status=$?
    echo "${TRAWLEX_ARCHES:-}|${TRAWLEX_HOST_RUNS_32BIT:-}|$status|$TRAWLEX_ARCH_REASON"
  )
}
field() { echo "$1" | cut -d'|' -f"$2"; }

# name | probe | forced | arches | status
while IFS='|' read -r name probe forced arches status; do
  got=$(choose "$work/$probe" "$forced")
  check "$name: arches" "$arches" "$(field "$got" 1)"
  check "$name: status" "$status" "$(field "$got" 3)"
done <<'TABLE'
32-bit host, default|runs||i686|0
32-bit host, x86_64 forced|runs|x86_64|x86_64|0
32-bit host, both forced|runs|both|i686 x86_64|0
64-bit-only host, default|foreign||x86_64|0
64-bit-only host, x86_64 forced|foreign|x86_64|x86_64|0
64-bit-only host, i686 forced|foreign|i686||1
64-bit-only host, both forced|foreign|both||1
unknown choice|runs|arm||1
TABLE

# The reason says why, with what the probe said.
reason=$(field "$(choose "$foreign" "")" 4)
case "$reason" in
  *"runs no 32-bit x86 code"*"Exec format error"*) passes=$((passes + 1)) ;;
  *) echo "FAIL: 64-bit-only reason: '$reason'"; failures=$((failures + 1)) ;;
esac

# Loaders and prefix: the wrapper for i686, the 64-bit loader named for x86_64,
# and the prefix made by the loader the host can run.
check "i686 loader" "wine" "$(wine_loader_for i686)"
case "$(wine_loader_for x86_64)" in
  *wine64) passes=$((passes + 1)) ;;
  *) echo "FAIL: x86_64 loader: '$(wine_loader_for x86_64)'"; failures=$((failures + 1)) ;;
esac
check "prefix on a 32-bit host" "wine" "$(TRAWLEX_HOST_RUNS_32BIT=1 wine_boot_loader)"
check "prefix on a 64-bit-only host" "$(wine_loader_for x86_64)" \
  "$(TRAWLEX_HOST_RUNS_32BIT=0 wine_boot_loader)"
check "i686 build tree" "build/win-i686" "$(build_dir_for i686)"
check "x86_64 build tree" "build/win-x86_64" "$(build_dir_for x86_64)"

# The built-in probe is a 32-bit x86 program: on this host it gives the same
# answer as asking the kernel through the dynamic loader of 32-bit programs, where
# one is installed.
if [ -x /lib/ld-linux.so.2 ]; then
  ( unset TRAWLEX_PROBE32; host_runs_32bit ) && builtin=0 || builtin=1
  /lib/ld-linux.so.2 --version >/dev/null 2>&1 && loader=0 || loader=1
  check "built-in probe agrees with the 32-bit dynamic loader" "$loader" "$builtin"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
