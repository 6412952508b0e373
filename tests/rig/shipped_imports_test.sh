#!/usr/bin/env bash
# The programs the zips ship, against the Windows each zip is for: the i686
# Trawlex.exe against Windows XP SP3, every 64-bit one (Trawlex.exe of the win64
# zip, the companions of both) against Windows 7.
#   shipped_imports_test.sh I686_BUILD_DIR X86_64_BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
i686=$1/bin
x86_64=$2/bin

status=0
"$root/scripts/check-imports.sh" "$root/tests/imports/i686.txt" "$i686/Trawlex.exe" || status=1
"$root/scripts/check-imports.sh" "$root/tests/imports/x86_64.txt" "$x86_64/Trawlex.exe" \
  "$i686/Kestrel.exe" "$i686/Osprey.exe" "$x86_64/Kestrel.exe" "$x86_64/Osprey.exe" || status=1
exit $status
