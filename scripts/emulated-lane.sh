#!/usr/bin/env bash
# The i686 build (the win32 release) run on a host whose kernel runs no 32-bit x86
# code: 32-bit Linux programs, 32-bit Wine among them, are handed to the user-mode
# emulator qemu-i386-static through binfmt_misc for the time of this run. Then the
# program test, pond fishing end to end through Trawlex.exe and the package test
# of the win32 zip run under Wine as everywhere else, only slower.
#   emulated-lane.sh      (the builds must be made; test.sh runs it)
# The lane is off unless TRAWLEX_EMULATED32=1. With Debian 12's Wine 8 under QEMU
# 7.2 the platform test and the window of the program test run, but Trawlex.exe
# dies when Start is pressed (an exception, STATUS_NO_CALLBACK_ACTIVE, raised on
# return from a window procedure the system called, in the steps where the program
# minimises itself for the search), so the fishing and the zip's game fail there.
# What this script mounts or registers on the host it says, and undoes when it
# ends, also when a test fails or it is interrupted. It never touches a
# registration it did not make: where 32-bit programs already run, or another
# registration for them exists, it leaves the lane out and says why.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-arch.sh
source scripts/wine-env.sh

binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/$TRAWLEX_EMULATED32_ENTRY
qemu=/usr/bin/qemu-i386-static
tests='^(win_platform_test|win_trawlex_program_test|win_end_to_end_test_1|win_package_test)$'

skip() {
  echo "Emulated i686 lane left out: $1"
  exit 0
}

[ "${TRAWLEX_EMULATED32:-0}" = 1 ] ||
  skip "off (TRAWLEX_EMULATED32=1 turns it on; Trawlex.exe does not yet survive Start under the emulator)"
host_runs_32bit && skip "this host runs 32-bit code itself"
[ "$(id -u)" -eq 0 ] || skip "registering an emulator in binfmt_misc needs root"
[ -x "$qemu" ] || skip "no $qemu (Debian's qemu-user-static)"
[ -x /usr/lib/wine/wine-preloader ] || skip "no 32-bit Wine preloader (Debian's wine32-preloader:i386)"

mounted=0
registered=0
undo() {
  if [ $registered -eq 1 ]; then
    echo -1 >"$entry" && echo "Emulated lane: removed the binfmt_misc entry $entry again"
  fi
  if [ $mounted -eq 1 ]; then
    umount "$binfmt" && echo "Emulated lane: unmounted binfmt_misc from $binfmt again"
  fi
}
stop() {
  wine_env_stop
  undo
}
trap stop EXIT
trap 'exit 130' INT TERM

if [ ! -e "$binfmt/register" ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt" || skip "binfmt_misc cannot be mounted"
  mounted=1
  echo "Emulated lane: mounted binfmt_misc at $binfmt (unmounted at the end)"
fi
# 32-bit x86 ELF executables, as Debian's qemu-user-static describes them.
magic='7f454c4601010100000000000000000002000300'
for e in "$binfmt"/*; do
  case "${e##*/}" in register | status) continue ;; esac
  grep -qx "magic $magic" "$e" &&
    skip "$e already handles 32-bit x86 programs; it is not this run's to use or change"
done
# F: the emulator is opened now, so it serves Wine's children wherever they start.
printf ':%s:M::%s:%s:%s:F\n' "$TRAWLEX_EMULATED32_ENTRY" \
  '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00' \
  '\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff' \
  "$qemu" >"$binfmt/register"
registered=1
echo "Emulated lane: registered $entry: 32-bit x86 programs run through $qemu until this run ends"

# The prefixes are made as on a host that runs 32-bit code: 64-bit, with WoW64,
# so the 64-bit companions run beside the emulated 32-bit programs.
unset WINELOADER
export TRAWLEX_HOST_RUNS_32BIT=1
wine_env_start

echo "== Windows tests, i686 build, EMULATED (qemu-i386-static): the program, fishing end to end, the win32 zip =="
start=$(date +%s)
status=0
# shellcheck disable=SC2046
ctest --test-dir "$(build_dir_for i686)" --output-on-failure $(wine_env_ctest_args) -R "$tests" ||
  status=1
echo "Emulated i686 lane: $(($(date +%s) - start)) s of tests"
exit $status
