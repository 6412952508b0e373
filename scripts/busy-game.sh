#!/usr/bin/env bash
# One game twice, on an idle CPU and on a busy one: the real Trawlex.exe of the
# x86_64 build plays the simulated game under Wine for the given minutes (default
# 10) in key mode 1, against level-20 fish on a rod of grade 1, 75 ms from key to
# skill and from server to screen plus a jitter of 0-80 ms, the bar first shown by
# the client's timer. The first game runs on an otherwise idle machine, the
# second beside two CPU-bound processes at normal priority. Prints both pond
# summaries and a verdict: the busy game's share of ended fights caught within 5
# points of the idle game's, no fish escaped at twice its HP in the busy game,
# and no cast in mid-fight in either. Status 0 only when the verdict passes.
#   busy-game.sh [minutes]
# The game is the end-to-end test's key mode 1 game (win_end_to_end_test), its
# length and pond options given through TRAWLEX_POND_SECONDS and
# TRAWLEX_POND_OPTIONS. Logs in build/busy-game/. TRAWLEX_ARCH=i686 plays the
# i686 build in its place, where the host runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-10}
[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || { echo "busy-game.sh: minutes must be a whole number above 0" >&2; exit 2; }
busy_processes=2
pond_options="--level 20 --rod-grade 1 --delay-ms 75 --jitter-ms 80 --bar-timer"

scripts/install-deps.sh
source scripts/host-arch.sh
source scripts/wine-env.sh
source scripts/cpu-load.sh
one_build_made busy-game.sh
echo "Busy game: the $ARCH build ($TRAWLEX_ARCH_REASON), $minutes min a game, pond options: $pond_options"

out=build/busy-game
fresh_folder "$out"

# On any exit: the game under way, the CPU-bound processes, Wine and the display.
trap 'job_stop; cpu_load_stop; wine_env_stop' EXIT
trap 'exit 130' INT TERM

# Plays one game in a fresh Wine lane, its output in $out/NAME.log, and prints
# its pond summary as "NAME: casts=.. caught=.. ...". The test's own judgement
# (its status) is not the verdict here, only its summary is.
play() {
  local name=$1 seconds=$((minutes * 60))
  export TRAWLEX_WINE_LANES=1
  wine_env_start
  [ "$name" = idle ] || cpu_load_start "$busy_processes"
  echo "== The $name game: $minutes min =="
  # The test bounds its own waits (the pond's end, Trawlex's start and close); this
  # bound is for a Wine that hangs. In the foreground, timeout stays in the job's
  # process group, which job_stop ends.
  job_run "$out/$name.log" env TRAWLEX_POND_SECONDS="$seconds" TRAWLEX_POND_OPTIONS="$pond_options" \
    timeout --foreground --kill-after=30 $((seconds + 600)) \
    scripts/wine-run.sh "$ARCH" "$(build_dir_for "$ARCH")/bin/win_end_to_end_test.exe" \
    --gtest_filter='EndToEnd.KeyMode1*' || echo "(the $name game's test ended with status $?)"
  cpu_load_stop
  wine_env_stop
  # The test's line "mode 1, S s: casts=.. caught=.. ..." holds the pond's summary.
  local summary
  summary=$(sed -n 's/^mode 1, [0-9]* s: \(casts=.*fights=[0-9]*\).*/\1/p' "$out/$name.log" | tail -n 1)
  echo "$summary" >"$out/$name.summary"
}

play idle
play busy

echo
echo "== Pond summaries, $minutes min each =="
for name in idle busy; do
  printf '%s: %s\n' "$name" "$(cat "$out/$name.summary")"
done
# The verdict from both summaries, one field=value pair a word.
awk '
  FNR == 1 { game = (FILENAME == ARGV[1]) ? "idle" : "busy" }
  {
    for (i = 1; i <= NF; i++) {
      split($i, kv, "=")
      v[game, kv[1]] = kv[2]
    }
    found[game] = NF > 0
  }
  END {
    fail = ""
    for (g = 1; g <= 2; g++) {
      name = g == 1 ? "idle" : "busy"
      if (!found[name]) { fail = fail "; no pond summary from the " name " game"; continue }
      ended[name] = v[name, "caught"] + v[name, "escaped"] + v[name, "timed_out"]
      if (ended[name] == 0) fail = fail "; no fight ended in the " name " game"
      else share[name] = 100 * v[name, "caught"] / ended[name]
      if (v[name, "midfight"] > 0) fail = fail "; " v[name, "midfight"] " cast(s) in mid-fight in the " name " game"
    }
    if (ended["idle"] > 0 && ended["busy"] > 0) {
      diff = share["busy"] - share["idle"]
      printf "caught of ended fights: idle %.1f%% (%d of %d), busy %.1f%% (%d of %d), %+.1f points\n",
        share["idle"], v["idle", "caught"], ended["idle"], share["busy"], v["busy", "caught"],
        ended["busy"], diff
      if (diff > 5 || diff < -5) fail = fail sprintf("; the busy game caught %+.1f points off the idle game (5 allowed)", diff)
    }
    if (found["busy"] && v["busy", "escaped"] > 0)
      fail = fail "; " v["busy", "escaped"] " fish escaped at twice their HP in the busy game"
    if (fail == "") { print "Verdict: PASS"; exit 0 }
    print "Verdict: FAIL: " substr(fail, 3)
    exit 1
  }' "$out/idle.summary" "$out/busy.summary"
