#!/usr/bin/env bash
# The fishing loop's developer's loop, in seconds: builds the portable code for
# this host alone (no Windows tree, no Wine), runs the host tests with their
# sanitizers, then the catch-rate benchmark: its short form by default, or
# whatever rows and options are given.
#   host-loop.sh                         host tests and the short form
#   host-loop.sh --row "level 27"        host tests and those rows of the table
#   host-loop.sh --pond "--level 24 --bar-timer" --windows-timer
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/host -j"$(nproc)" --target host_tests host_tests_tsan catch_rate_bench
build/host/bin/host_tests --gtest_brief=1
build/host/bin/host_tests_tsan --gtest_brief=1
if [ $# -eq 0 ]; then
  build/host/bin/catch_rate_bench --check
else
  build/host/bin/catch_rate_bench "$@"
fi
