#!/usr/bin/env bash
# The i686 build (the win32 release) tested on a host whose kernel runs no 32-bit
# x86 code: in a whole x86_64 machine emulated by qemu-system-x86_64 (TCG, no
# KVM), whose own kernel, Debian's, runs 32-bit code. The guest's root is the
# host's file system, read-only under an overlay that keeps its writes in the
# guest's memory, so it runs the host's Wine, Xvfb and CTest on this very build
# tree; one writable folder, build/vm/job, carries the job in and the results out.
# It boots once, makes one Wine prefix, and runs there: the platform test, the
# program test, a game in key mode 1, a game at a compositor's price with the
# 32-bit price library preloaded, the price library's own test, and the win32
# zip's package test.
#   vm-lane.sh [SUMMARY_FILE]   (the builds must be made; test.sh runs it)
# SUMMARY_FILE gets ctest's closing line, for test.sh's totals. Everything it
# makes stays under build/vm (the tests' whole output: build/vm/job/out); it
# registers and mounts nothing on the host.
# Environment: TRAWLEX_VM_LANE=0 leaves it out; TRAWLEX_TIME_FACTOR (default 3)
# lengthens every wait of the tests in it; TRAWLEX_VM_TESTS (a ctest -R pattern)
# runs other tests of the i686 build there; TRAWLEX_VM_TIMEOUT (seconds, default
# 1500, about twice what the lane takes) bounds the whole machine's run;
# TRAWLEX_VM_SHOTS=N takes a screenshot every N seconds into build/vm/job/out/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-arch.sh
summary=${1:-}

if host_runs_32bit; then
  echo "VM lane left out: this host runs 32-bit code, so the i686 build's tests run natively"
  exit 0
fi
if [ "${TRAWLEX_VM_LANE:-1}" = 0 ]; then
  echo "VM lane left out: TRAWLEX_VM_LANE=0"
  exit 0
fi
command -v qemu-system-x86_64 >/dev/null || {
  echo "VM lane: no qemu-system-x86_64 (scripts/install-deps.sh installs it)" >&2
  exit 1
}

tree=$PWD
work=$tree/build/vm
job=$work/job
start=$(date +%s)
scripts/vm/prepare.sh "$work"

rm -rf "$job"
mkdir -p "$job/out"
cp scripts/vm/pid1.sh "$job/pid1.sh"
cp scripts/vm/guest-tests.sh "$job/job.sh"
tests='^(win_platform_test|win_trawlex_program_test|win_end_to_end_test_1|win_end_to_end_compositor'
tests+='|win_slow_screen_test|win_package_test)$'
tests=${TRAWLEX_VM_TESTS:-$tests}
{
  printf 'TREE=%q\n' "$tree"
  printf 'TESTS=%q\n' "$tests"
  printf 'TRAWLEX_TIME_FACTOR=%q\n' "${TRAWLEX_TIME_FACTOR:-3}"
  printf 'SHOTS=%q\n' "${TRAWLEX_VM_SHOTS:-}"
} >"$job/job.env"
# The guest gets a /tmp of its own; a tree that lies in the host's is bound into it.
: >"$job/keep-tmp"
case "$tree/" in /tmp/*) echo "$tree" >"$job/keep-tmp" ;; esac

echo "== Windows tests, i686 build, in a full-system VM (qemu-system-x86_64 under TCG:" \
  "every instruction emulated, several times slower than the host) =="
echo "   Waits lengthened ${TRAWLEX_TIME_FACTOR:-3} times. Key modes 5 and 6 start a process for" \
  "every key, too slow there to answer the fish in time: they are tested on hosts that run i686 natively."
# QEMU's TCG as in Debian 12 (7.2) reads the user stack of a user-mode IRET with
# supervisor rights; with SMAP on, every IRET that Wine's system calls return
# through then oopses the guest's kernel. So SMAP is off.
status=0
timeout "${TRAWLEX_VM_TIMEOUT:-1500}" \
  qemu-system-x86_64 -accel tcg,thread=multi -cpu max,-smap -smp 2 -m 6G \
  -kernel "$work/vmlinuz" -initrd "$work/initramfs.cpio.gz" \
  -append "console=ttyS0 panic=-1 loglevel=4" \
  -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
  -virtfs "local,path=$job,mount_tag=job,security_model=none" \
  -nic none -display none -monitor none -serial "file:$work/console.log" -no-reboot \
  </dev/null >"$work/qemu.log" 2>&1 &
qemu=$!
# The job's output as it comes.
tail -n +1 -F --pid="$qemu" "$job/out/job.log" 2>/dev/null &
tailer=$!
wait "$qemu" || status=$?
wait "$tailer" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
  echo "VM lane: qemu-system-x86_64 ended with status $status (124: the lane's bound ran out);" \
    "the guest's console: $work/console.log" >&2
  cat "$work/qemu.log" >&2
fi
if [ -n "$summary" ]; then
  grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$job/out/job.log" >>"$summary" ||
    echo "0% tests passed, 1 tests failed out of 1" >>"$summary"
fi
job_status=$(cat "$job/out/status" 2>/dev/null || echo "none")
echo "VM lane: $(($(date +%s) - start)) s in all (kernel and initramfs, boot, Wine prefix, tests);" \
  "the job's status: $job_status"
[ "$status" -eq 0 ] && [ "$job_status" = 0 ]
