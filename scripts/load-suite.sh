#!/usr/bin/env bash
# The Windows tests on a busy machine: the whole Windows suite of the x86_64 build
# runs N times under Wine, each run as ./test.sh runs it (a fresh pair of Wine
# lanes, two tests at a time), while K CPU-bound processes at normal priority run
# beside it the whole time. Then a table gives each test's passes and failures
# over the N runs; the status is non-zero if any test failed in any run.
#   load-suite.sh [N] [K] [ctest arguments...]     (N default 3, K default 2)
# e.g.  scripts/load-suite.sh 5 2 -R 'win_end_to_end|win_fishing'
# TRAWLEX_ARCH=i686 runs the i686 build in its place, where the host runs it.
# Each run's output and JUnit file are kept in build/load-suite/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-3}
load=${2:-2}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "load-suite.sh: N (runs) must be a whole number above 0" >&2; exit 2; }
[[ "$load" =~ ^[0-9]+$ ]] || { echo "load-suite.sh: K (CPU-bound processes) must be a whole number" >&2; exit 2; }
shift $(($# < 2 ? $# : 2))

scripts/install-deps.sh
source scripts/host-arch.sh
source scripts/wine-env.sh
source scripts/cpu-load.sh
one_build_made load-suite.sh
echo "Windows suite of the $ARCH build ($TRAWLEX_ARCH_REASON), $runs run(s), $load CPU-bound process(es) beside it"

out=build/load-suite
fresh_folder "$out"
lanes=${TRAWLEX_WINE_LANES:-2}

# On any exit: the ctest under way with its tests, the CPU-bound processes, Wine
# and the displays.
trap 'job_stop; cpu_load_stop; wine_env_stop' EXIT
trap 'exit 130' INT TERM

# One line a test of a run's JUnit file: its name, then passed, failed or skipped.
# A test that did not run counts as failed, unless it was skipped on purpose
# (disabled, or its skip condition met).
junit_results() {
  awk '
    function attr(line, name,   m) {
      if (!match(line, " " name "=\"[^\"]*\"")) return ""
      m = substr(line, RSTART + length(name) + 3, RLENGTH - length(name) - 4)
      gsub(/&lt;/, "<", m); gsub(/&gt;/, ">", m); gsub(/&quot;/, "\"", m)
      gsub(/&apos;/, "\047", m); gsub(/&amp;/, "\\&", m)
      return m
    }
    /<testcase / { name = attr($0, "name"); status = attr($0, "status"); why = "" }
    /<skipped / { why = attr($0, "message") }
    /<\/testcase>/ {
      if (status == "run") r = "passed"
      else if (status == "disabled" || (status == "notrun" && why ~ /^SKIP_/)) r = "skipped"
      else r = "failed"
      print name "\t" r
    }' "$1"
}

cpu_load_start "$load"
status=0
for run in $(seq 1 "$runs"); do
  echo "== Run $run of $runs =="
  export TRAWLEX_WINE_LANES=$lanes
  wine_env_start
  # The ctest call of ./test.sh; a filter that matches nothing is an error here.
  run_status=0
  # shellcheck disable=SC2046
  job_run "$out/run-$run.log" ctest --test-dir "$(build_dir_for "$ARCH")" --output-on-failure \
    $(wine_env_ctest_args) --no-tests=error --output-junit "$PWD/$out/run-$run.xml" "$@" ||
    run_status=$?
  wine_env_stop
  if [ -s "$out/run-$run.xml" ]; then
    junit_results "$out/run-$run.xml" >"$out/run-$run.results"
  else
    : >"$out/run-$run.results"
  fi
  # ctest failing with no test failed (it could not start, no test matched) fails the run.
  if [ $run_status -ne 0 ]; then
    status=1
    grep -q $'\tfailed$' "$out/run-$run.results" ||
      echo "run $run: ctest failed (status $run_status) with no test failed; see $out/run-$run.log"
  fi
done
cpu_load_stop

echo
echo "== $runs run(s) of the $ARCH build's Windows tests beside $load CPU-bound process(es) =="
cat "$out"/run-*.results | awk -F'\t' -v runs="$runs" '
  !($1 in seen) { seen[$1] = 1; names[++n] = $1 }
  { count[$1, $2]++ }
  END {
    w = 4
    for (i = 1; i <= n; i++) if (length(names[i]) > w) w = length(names[i])
    printf "%-" w "s  %6s  %6s  %7s\n", "test", "passed", "failed", "skipped"
    for (i = 1; i <= n; i++) {
      t = names[i]
      printf "%-" w "s  %6d  %6d  %7d%s\n", t, count[t, "passed"], count[t, "failed"],
        count[t, "skipped"], count[t, "failed"] ? "  <- FAILED" : ""
      if (count[t, "failed"]) failing++
      missing += runs - count[t, "passed"] - count[t, "failed"] - count[t, "skipped"]
    }
    printf "%d test(s), %d failed in some run", n, failing
    if (missing) printf ", %d result(s) missing (a run cut short)", missing
    printf "\n"
  }' | tee "$out/table.txt"
echo "Logs: $out/run-N.log, JUnit: $out/run-N.xml"
exit $status
