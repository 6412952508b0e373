# shellcheck shell=bash
# Sourced by the scripts that run the program beside a busy CPU
# (scripts/load-suite.sh, scripts/busy-game.sh): CPU-bound processes at normal
# priority, and a long command run in a session of its own, so that an
# interrupted script can end it with everything it started. Every process is
# ended by its own PID (a session's by its group's), never by name.
#
#   cpu_load_start N      starts N busy loops; their PIDs in CPU_LOAD_PIDS
#   cpu_load_stop         ends them and waits until they are gone
#   job_run LOG CMD...    runs CMD in a session of its own, its output shown and
#                         kept in LOG; returns CMD's status. An interrupt that the
#                         script traps ends the wait at once.
#   job_stop              ends the session of the command under way, if any
#   one_build_made NAME   chooses one build (x86_64 unless TRAWLEX_ARCH says),
#                         brings it up to date; its architecture in ARCH
#   fresh_folder DIR      DIR made empty

CPU_LOAD_PIDS=()
JOB_PID=""

cpu_load_start() {
  local _
  for _ in $(seq 1 "$1"); do
    bash -c 'while :; do :; done' </dev/null >/dev/null 2>&1 &
    CPU_LOAD_PIDS+=($!)
  done
  [ "$1" -eq 0 ] || echo "CPU-bound processes beside it: $1 (PIDs ${CPU_LOAD_PIDS[*]})"
}

# True when a process is gone, or is a child of ours that has ended and waits to
# be reaped.
process_gone() {
  local stat
  stat=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
  [[ $stat == Z* ]]
}

# Sends SIGTERM to TARGET (a PID, or -PGID for a whole group) and waits, bounded,
# until LEADER is gone; SIGKILL if TERM did not end it by then.
end_process() {
  local target=$1 leader=$2 _
  kill -TERM -- "$target" 2>/dev/null || true
  for _ in $(seq 1 100); do
    process_gone "$leader" && break
    sleep 0.1
  done
  process_gone "$leader" || kill -KILL -- "$target" 2>/dev/null || true
  wait "$leader" 2>/dev/null || true
}

cpu_load_stop() {
  local pid
  for pid in "${CPU_LOAD_PIDS[@]}"; do
    end_process "$pid" "$pid"
  done
  CPU_LOAD_PIDS=()
}

job_run() {
  local log=$1
  shift
  # setsid makes the backgrounded command (not a group leader) the leader of a new
  # session and process group in place, so the job's PID is its group's ID.
  # shellcheck disable=SC2016  # the inner shell expands them
  setsid bash -c 'log=$1; shift; set -o pipefail; "$@" 2>&1 | tee "$log"' job "$log" "$@" \
    </dev/null &
  JOB_PID=$!
  local status=0
  wait "$JOB_PID" || status=$?
  JOB_PID=""
  return "$status"
}

job_stop() {
  [ -n "$JOB_PID" ] || return 0
  # The whole group: the command and whatever it started (tests, Wine programs).
  if [ "$(ps -o pgid= -p "$JOB_PID" 2>/dev/null | tr -d ' ')" = "$JOB_PID" ]; then
    end_process "-$JOB_PID" "$JOB_PID"
  else
    end_process "$JOB_PID" "$JOB_PID"
  fi
  JOB_PID=""
}

# TRAWLEX_ARCHES and TRAWLEX_ARCH_REASON come from host-arch.sh's host_arch_choose.
# shellcheck disable=SC2153
one_build_made() {
  export TRAWLEX_ARCH=${TRAWLEX_ARCH:-x86_64}
  host_arch_choose || { echo "$TRAWLEX_ARCH_REASON" >&2; exit 2; }
  [ "$TRAWLEX_ARCHES" = "${TRAWLEX_ARCHES%% *}" ] ||
    { echo "$1: one build at a time (TRAWLEX_ARCH=x86_64 or i686)" >&2; exit 2; }
  ARCH=$TRAWLEX_ARCHES
  scripts/build.sh "$ARCH" >/dev/null
}

fresh_folder() {
  rm -rf "$1"
  mkdir -p "$1"
}
