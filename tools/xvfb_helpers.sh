# Sourced by the measuring scripts: an Xvfb of their own on the first free display number, the
# clean-up at exit, and the idle cost of a process counted per thread.

# start_xvfb FIRST LAST GEOMETRY: starts the server, sets `display` (":N") and `xvfb` (its process
# id), has it and whatever the caller names in `kill_at_exit` ended at exit, waits for its socket
# and exports DISPLAY.
start_xvfb() {
  display=""
  local n
  for n in $(seq "$1" "$2"); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
  done
  [[ -n $display ]] || { echo "no free display number" >&2; exit 1; }
  Xvfb "$display" -screen 0 "$3" -noreset >/dev/null 2>&1 &
  xvfb=$!
  trap end_measuring EXIT
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.05; done
  export DISPLAY=$display
}

# kill_at_exit: names of variables holding process ids, read at exit (a script restarts its
# program under the same name); each process and its children are killed. `scratch`, when set, is
# a folder removed at exit.
kill_at_exit=()
end_measuring() {
  local name children
  for name in "${kill_at_exit[@]}"; do
    [[ -n ${!name:-} ]] || continue
    # The process goes first, so that a shell among them cannot report its children's end.
    mapfile -t children < <(pgrep -P "${!name}" || true)
    kill -9 "${!name}" 2>/dev/null || true
    ((${#children[@]} == 0)) || kill "${children[@]}" 2>/dev/null || true
    wait "${!name}" 2>/dev/null || true  # reaped quietly: no "Killed" line for a job of the script
  done
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  [[ -n ${scratch:-} ]] && rm -rf "$scratch"
  return 0
}

# thread_count PID: how many threads the process has now.
thread_count() {
  local tasks=(/proc/"$1"/task/*)
  echo "${#tasks[@]}"
}

# thread_sample PID: a line per thread: its id, voluntary switches (wake-ups) and CPU clock ticks.
thread_sample() {
  local task
  for task in /proc/"$1"/task/*; do
    read -r -a stat < <(sed 's/^.*) //' "$task/stat" 2>/dev/null || echo "")
    echo "${task##*/} $(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status" 2>/dev/null || echo 0)" \
      "$((${stat[11]:-0} + ${stat[12]:-0}))"
  done
}

# idle_cost PID SECONDS: "W wake-ups, C ms CPU" over the seconds, summed over the threads alive at
# the end (all of it for a thread born meanwhile). A thread that ended meanwhile drops out rather
# than making the sum negative.
idle_cost() {
  local before after
  before=$(thread_sample "$1")
  sleep "$2"
  after=$(thread_sample "$1")
  awk -v tck="$(getconf CLK_TCK)" 'NR == FNR {s[$1] = $2; t[$1] = $3; next}
    {ds += $2 - s[$1]; dt += $3 - t[$1]}
    END {printf "%d wake-ups, %d ms CPU\n", ds, dt * 1000 / tck}' <(echo "$before") <(echo "$after")
}
