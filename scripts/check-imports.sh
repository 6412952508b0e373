#!/usr/bin/env bash
# Holds programs to the Windows they ship for: every function they import must be
# on the list, with the oldest Windows that Microsoft's documentation gives for it
# no newer than the list's own, and the PE header may ask for no newer Windows
# (OS and subsystem versions). A missing entry fails by name, so that a new
# import gets a look before it ships; one that Windows lacks would stop the
# loader before the program's first line.
#   check-imports.sh LIST PROGRAM...
# LIST: "windows: <name>" once, then "DLL | function | minimum client | why"
# lines (tests/imports/ says more). TRAWLEX_OBJDUMP names the objdump to use.
set -uo pipefail
list=$1
shift
objdump=${TRAWLEX_OBJDUMP:-x86_64-w64-mingw32-objdump}

# The version a Windows name stands for, as the PE header writes it.
version_of() {
  case "$1" in
    "Windows 2000") echo 5.0 ;;
    "Windows XP") echo 5.1 ;;
    "Windows Vista") echo 6.0 ;;
    "Windows 7") echo 6.1 ;;
    "Windows 8") echo 6.2 ;;
    "Windows 8.1") echo 6.3 ;;
    "Windows 10") echo 10.0 ;;
    *) return 1 ;;
  esac
}
# newer A B: whether version A is above version B.
newer() { [ $((${1%.*} * 1000 + ${1#*.})) -gt $((${2%.*} * 1000 + ${2#*.})) ]; }

target=$(sed -n 's/^windows: *//p' "$list" | head -1)
target_version=$(version_of "$target") || { echo "FAIL: $list: no known 'windows:' line" >&2; exit 2; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The list as "dll!function" keys, DLL names in lower case as the loader takes them.
declare -A listed
while IFS='|' read -r dll function minimum why; do
  case "$dll" in "" | "#"* | windows:*) continue ;; esac
  listed["${dll,,}!$function"]=1
  # A function of a newer Windows, or of none named, stays only with the reason
  # it is there on this one.
  if [ "$minimum" = - ]; then
    [ -n "$why" ] || fail "$list: $dll $function: no minimum Windows and no reason given"
  elif ! v=$(version_of "$minimum"); then
    fail "$list: $dll $function: unknown Windows '$minimum'"
  elif newer "$v" "$target_version" && [ -z "$why" ]; then
    fail "$list: $dll $function needs $minimum, newer than $target"
  fi
done < <(sed 's/[[:space:]]*|[[:space:]]*/|/g; s/^[[:space:]]*//; s/[[:space:]]*$//' "$list")

for program in "$@"; do
  before=$failures
  dump=$("$objdump" -p "$program" 2>&1) || { fail "$program: $objdump cannot read it: $dump"; continue; }
  for field in OSystem Subsystem; do
    v=$(awk -v f="$field" '$1 == "Major" f "Version" { M = $2 } $1 == "Minor" f "Version" { m = $2 }
                           END { if (M != "") print M "." m }' <<<"$dump")
    [ -n "$v" ] || { fail "$program: no $field version in its header"; continue; }
    if newer "$v" "$target_version"; then fail "$program: header $field version $v is above $target ($target_version)"; fi
  done
  # "DLL!function" for every import: each "DLL Name:" line, then its entries
  # ("<hint-rva> <hint> <name>", or an ordinal with no name).
  imports=$(awk '/^The Import Tables/ { on = 1; next }
                 on && /^The / { on = 0 }
                 on && /DLL Name:/ { dll = tolower($3); next }
                 on && dll != "" && /^\t[0-9a-f]+\t/ { print dll "!" (NF >= 3 ? $3 : "#" $2) }' <<<"$dump")
  [ -n "$imports" ] || { fail "$program: no import table found"; continue; }
  count=0
  while read -r key; do
    count=$((count + 1))
    [ -n "${listed[$key]:-}" ] || fail "$program imports ${key%%!*} ${key#*!}, which $list does not list"
  done <<<"$imports"
  [ $failures -ne $before ] || echo "$program: $count imports and its header, all for $target: OK"
done
[ $failures -eq 0 ]
