#!/usr/bin/env bash
# scripts/check-imports.sh on made-up programs: a stand-in objdump prints the
# header versions and imports that each case gives, so every way to fail is
# shown without building a program for it.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-imports.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program "file" holds: OS version, subsystem version, then DLL:function lines.
cat >"$work/objdump" <<'STUB'
#!/usr/bin/env bash
{ read -r os; read -r sub; mapfile -t imports; } <"$2"
printf 'MajorOSystemVersion\t%s\nMinorOSystemVersion\t%s\n' "${os%.*}" "${os#*.}"
printf 'MajorSubsystemVersion\t%s\nMinorSubsystemVersion\t%s\n' "${sub%.*}" "${sub#*.}"
printf '\nThe Import Tables (interpreted .idata section contents)\n'
dll=""
for i in "${imports[@]}"; do
  [ "${i%%:*}" = "$dll" ] || { dll=${i%%:*}; printf '\n\tDLL Name: %s\n\tvma:  Hint/Ord Member-Name Bound-To\n' "$dll"; }
  printf '\t5363%d\t   40  %s\n' "${#i}" "${i#*:}"
done
printf '\nThe Export Tables\n'
STUB
chmod +x "$work/objdump"
export TRAWLEX_OBJDUMP=$work/objdump

cat >"$work/xp.txt" <<'LIST'
windows: Windows XP
KERNEL32.dll | GetTickCount | Windows 2000
USER32.dll   | GetComboBoxInfo | Windows Vista | older than its page says
msvcrt.dll   | malloc | - | the system C runtime
LIST

failures=0
# expect NAME OUTCOME(pass|fail) TEXT-IN-OUTPUT LIST PROGRAM-LINES...
expect() {
  local name=$1 outcome=$2 text=$3 list=$4
  shift 4
  printf '%s\n' "$@" >"$work/program.exe"
  out=$("$check" "$list" "$work/program.exe" 2>&1)
  local status=$?
  if { [ "$outcome" = pass ] && [ $status -ne 0 ]; } || { [ "$outcome" = fail ] && [ $status -eq 0 ]; } ||
    ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: $name: expected to $outcome with '$text', got status $status:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

expect "every import listed" pass "3 imports" "$work/xp.txt" \
  4.0 4.0 KERNEL32.dll:GetTickCount USER32.dll:GetComboBoxInfo msvcrt.dll:malloc
expect "DLL names in any case" pass "OK" "$work/xp.txt" 5.1 5.1 kernel32.DLL:GetTickCount
expect "an unlisted import" fail "imports kernel32.dll GetTickCount64, which" "$work/xp.txt" \
  4.0 4.0 KERNEL32.dll:GetTickCount KERNEL32.dll:GetTickCount64
expect "a listed function from another DLL" fail "imports user32.dll GetTickCount," "$work/xp.txt" \
  4.0 4.0 USER32.dll:GetTickCount
expect "an OS version above the list's" fail "OSystem version 6.0 is above Windows XP" "$work/xp.txt" \
  6.0 4.0 KERNEL32.dll:GetTickCount
expect "a subsystem version above the list's" fail "Subsystem version 5.2 is above Windows XP" \
  "$work/xp.txt" 4.0 5.2 KERNEL32.dll:GetTickCount

# The list itself: a newer function without a reason, and a minimum it cannot read.
{ cat "$work/xp.txt"; echo "KERNEL32.dll | GetTickCount64 | Windows Vista"; } >"$work/vista.txt"
expect "a listed function newer than the list's Windows" fail "GetTickCount64 needs Windows Vista, newer than Windows XP" \
  "$work/vista.txt" 4.0 4.0 KERNEL32.dll:GetTickCount
{ cat "$work/xp.txt"; echo "KERNEL32.dll | Sleep | -"; } >"$work/bare.txt"
expect "no minimum and no reason" fail "Sleep: no minimum Windows and no reason" "$work/bare.txt" \
  4.0 4.0 KERNEL32.dll:GetTickCount

[ $failures -eq 0 ] && echo "import check: all cases as expected"
[ $failures -eq 0 ]
