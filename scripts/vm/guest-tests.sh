#!/usr/bin/env bash
# The VM lane's job, run inside the guest (scripts/vm-lane.sh): the i686 build's
# Windows tests under the host's own 32-bit Wine, which the guest's kernel runs.
# One Wine lane: under an emulated CPU two lanes starve each other. job.env names
# the tree, the tests, the time factor and, if set, SHOTS: a screenshot every so
# many seconds into out/shots.
set -uo pipefail
source /mnt/job/job.env
cd "${TREE:?}" || exit 1
source scripts/host-arch.sh
source scripts/wine-env.sh

since_boot() { cut -d' ' -f1 /proc/uptime; }
echo "VM: $(uname -r), $(nproc) CPUs, $(free -m | awk '/Mem:/ {print $2}') MiB; $(since_boot) s since boot"
host_arch_choose || { echo "VM: $TRAWLEX_ARCH_REASON"; exit 1; }
case " $TRAWLEX_ARCHES " in
  *" i686 "*) ;;
  *) echo "VM: the guest's kernel runs no 32-bit code either: $TRAWLEX_ARCH_REASON"; exit 1 ;;
esac
echo "VM: $TRAWLEX_ARCH_REASON"

build=$(build_dir_for i686)
# Every test's own bound (ctest's TIMEOUT), lengthened as the tests lengthen their
# waits (TRAWLEX_TIME_FACTOR). Only the guest's copy of the list changes: its
# writes stay in its memory.
export TRAWLEX_TIME_FACTOR
find "$build" -name CTestTestfile.cmake -exec \
  perl -pi -e 's/\bTIMEOUT "(\d+)"/sprintf("TIMEOUT \"%d\"", $1 * $ENV{TRAWLEX_TIME_FACTOR})/ge' {} +

# Every instruction emulated, the tool plays the game's fight several times more
# slowly, and fewer of its fish are caught before their time runs out: each
# end-to-end game lasts as many times longer, so that it still meets fish enough
# to catch one.
export TRAWLEX_POND_SECONDS=$((120 * TRAWLEX_TIME_FACTOR))

export TRAWLEX_WINE_LANES=1
trap wine_env_stop EXIT
start=$(date +%s)
wine_env_start || exit 1
echo "VM: Wine prefix and display ready in $(($(date +%s) - start)) s"
if [ -n "${SHOTS:-}" ]; then
  # The screen every SHOTS seconds, to see afterwards what a test met.
  mkdir -p /mnt/job/out/shots
  while sleep "$SHOTS"; do
    import -display "$DISPLAY" -window root "/mnt/job/out/shots/$(since_boot).png" 2>/dev/null
  done &
fi

status=0
# shellcheck disable=SC2046
ctest --test-dir "$build" --output-on-failure $(wine_env_ctest_args) -R "$TESTS" || status=$?
# Every test's whole output, passed or not, for the host to keep.
cp "$build"/Testing/Temporary/LastTest*.log /mnt/job/out/ 2>/dev/null
exit $status
