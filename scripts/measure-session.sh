# Shared by the scripts/measure-* programs (sourced, not run): the build's
# programs, a private Xvfb, the readings of a process's CPU and memory,
# scripted clicks and medians. Every reading goes to the caller; nothing
# here prints on stdout.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${CAROMBLE_BUILD:-$root/build}/bin

require_programs() {
  local p
  for p in "$@"; do
    if [ ! -x "$bin/$p" ]; then
      echo "$(basename "$0"): $bin/$p is missing; build first (cmake --build build)" >&2
      exit 1
    fi
  done
}

# Starts an Xvfb of its own (screen size $1, e.g. 1280x1024) that stops with
# the script, and one warm-up GTK client that paints and leaves: the first
# GTK client of a fresh server keeps some 44 MB of the GL driver resident,
# which later clients do not, so it would make whichever program came first
# look heavier.
start_private_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
  export NO_AT_BRIDGE=1
  export CAROMBLE_HOST=gtk
  trap 'stop_program "${program_pid:-}"; kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null' EXIT
  trap 'exit 130' INT TERM
  start_program minimal-gtk
  stop_program "$program_pid"
}

# start_window_manager: openbox on the private server, as a desktop has a
# window manager that frames, places and focuses the programs' windows.
# Returns once it has taken the screen (it names itself on the root window)
# and sets wm_pid; it stops with the server.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  local tries
  for ((tries = 0; tries < 250; tries++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.02
  done
  echo "$(basename "$0"): openbox did not start" >&2
  exit 1
}

# start_program NAME: starts a program of the build on the private server
# and waits for its first painted frame (NAME may also be a program's path).
# Sets program_pid, program_window and first_frame_ms (from exec to that
# frame).
start_program() {
  local line path=$1
  [[ $path == /* ]] || path=$bin/$1
  line=$("$bin/first-frame-probe" "$path") || exit 1
  read -r first_frame_ms program_pid program_window <<<"$line"
}

# stop_program PID: ends the program and waits until it has. The program
# is not this shell's child (first-frame-probe started it and left), so it
# cannot be waited for: once it has exited it stays a zombie until its new
# parent reaps it, which an init that never reaps would never do, and
# kill -0 keeps succeeding on a zombie. So a zombie counts as ended.
stop_program() {
  [ -n "${1:-}" ] || return 0
  kill "$1" 2>/dev/null || return 0
  while running "$1"; do sleep 0.02; done
}

# running PID: whether the process is there and not a zombie. The state is
# the field after the command's name, which is in parentheses and may hold
# spaces or parentheses itself, so it is read after the last ")".
running() {
  local stat
  stat=$(cat /proc/"$1"/stat 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# CPU time of all threads of a process so far, in nanoseconds (printed as a
# float: mawk's %d stops at 2^31).
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'
}

# Voluntary context switches of all threads of a process so far: each is one
# time a thread went to sleep, so their count over a time is its wake-ups.
wakeups() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# Resident and private dirty memory of a process, in kB: "RSS DIRTY".
memory_kb() {
  awk '/^Rss:/ { r = $2 } /^Private_Dirty:/ { d = $2 } END { print r, d }' /proc/"$1"/smaps_rollup
}

now_ns() { date +%s%N; }

# play WINDOW SECONDS: a click every half second for that long, at points of
# the field that follow one fixed sequence, so every program gets the same
# clicks. The field is the top of the 512 x 342 content, which is the bottom
# of the window (a menu bar, when there is one, is above it).
play() {
  local window=$1 seed=12345 next HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window" | grep '^HEIGHT=')"
  local top=$((HEIGHT - 342))
  local end=$(($(now_ns) + $2 * 1000000000))
  next=$(now_ns)
  while [ "$next" -lt "$end" ]; do
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    xdotool mousemove --window "$window" $((seed % 512)) $((top + seed / 512 % 320)) click 1
    next=$((next + 500000000))
    local wait=$(((next < end ? next : end) - $(now_ns)))
    [ "$wait" -gt 0 ] && sleep "$(awk -v n="$wait" 'BEGIN { printf "%.3f", n / 1e9 }')"
  done
}

# The median of the numbers given.
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio A B: A / B with two decimals ("-" when B is zero).
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2f\n", a / b }'
}
