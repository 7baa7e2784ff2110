#!/usr/bin/env bash
# Runs a command on a virtual display of its own under a window manager, as a
# desktop runs tillhost, or under none, as a bare X session does:
#   scripts/with-window-manager.sh [--window-manager=openbox|icewm|none] COMMAND [ARGUMENTS...]
# openbox unless another is named. The command finds the display in DISPLAY,
# the window manager's name in TILLHOST_WINDOW_MANAGER ("none" without one)
# and its process in TILLHOST_WINDOW_MANAGER_PID (empty without one), and
# runs on Qt's X11 platform; its exit status is the script's. The display and
# the window manager end with it, however it ends.
set -euo pipefail

manager=openbox
case "${1:-}" in
--window-manager=openbox | --window-manager=icewm | --window-manager=none)
  manager=${1#--window-manager=}
  shift
  ;;
--window-manager=*)
  echo "with-window-manager: no such window manager here: ${1#--window-manager=} (openbox, icewm or none)" >&2
  exit 2
  ;;
esac

# A loaded machine may take long to start a server; each wait ends as soon as
# what it waits for is there.
deadline=60
attempts=3

work=$(mktemp -d)
xvfb_pid=
wm_pid=
command_pid=
probes=()
cleanup() {
  local pid
  for pid in "$command_pid" "${probes[@]}" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for pid in "$command_pid" "${probes[@]}" "$wm_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits until `$@` succeeds, or fails once the deadline has passed or the
# process given as WATCH has ended.
wait_for() {
  local watch=$1 end=$((SECONDS + deadline))
  shift
  until "$@"; do
    if [ "$SECONDS" -ge "$end" ] || ! kill -0 "$watch" 2>/dev/null; then
      return 1
    fi
    sleep 0.05
  done
}

# Ends a process this script started and reaps it.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Starts the X server on a display nobody uses; it names the display once it
# takes connections.
display_named() { [ -s "$work/display" ]; }
start_server() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "$xvfb_pid" display_named && return 0
  stop "$xvfb_pid"
  xvfb_pid=
  return 1
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wm_manages_some() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '0x'; }
wm_manages_none() { ! wm_manages_some; }

# The window manager names itself on the root window before all its parts
# have started, and a window mapped meanwhile it may leave unmanaged for good
# (the command's first window). It is ready once it manages a window mapped
# after that: a probe, followed by another while none is managed after a few
# seconds; the probes close before the command starts.
stop_probes() {
  local pid
  for pid in "${probes[@]}"; do stop "$pid"; done
  probes=()
}
window_manager_ready() {
  local end=$((SECONDS + deadline)) next
  while :; do
    xmessage -name with-window-manager-probe ready >/dev/null 2>&1 &
    probes+=($!)
    next=$((SECONDS + 5))
    until wm_manages_some; do
      if [ "$SECONDS" -ge "$end" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
        stop_probes
        return 1
      fi
      [ "$SECONDS" -ge "$next" ] && continue 2
      sleep 0.05
    done
    break
  done
  stop_probes
  wait_for "$wm_pid" wm_manages_none
}

# Each starts with its own settings, none of the user's.
start_window_manager() {
  case $manager in
  none) return 0 ;;
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  icewm)
    mkdir -p "$work/icewm"
    # No task bar: nothing of the manager's own takes a place among the windows.
    echo 'ShowTaskBar=0' >"$work/icewm/preferences"
    ICEWM_PRIVCFG="$work/icewm" icewm >"$work/wm.log" 2>&1 &
    ;;
  esac
  wm_pid=$!
  wait_for "$wm_pid" wm_running && window_manager_ready && return 0
  stop "$wm_pid"
  wm_pid=
  return 1
}

started=false
for ((attempt = 1; attempt <= attempts; attempt++)); do
  if start_server; then
    export DISPLAY=":$(head -n1 "$work/display")"
    if start_window_manager; then
      started=true
      break
    fi
    stop "$xvfb_pid"
    xvfb_pid=
  fi
done
if ! $started; then
  echo "with-window-manager: no virtual display with window manager $manager after $attempts attempts" >&2
  cat "$work/xvfb.log" "$work/wm.log" 2>/dev/null >&2 || true
  exit 1
fi

export QT_QPA_PLATFORM=xcb TILLHOST_WINDOW_MANAGER=$manager TILLHOST_WINDOW_MANAGER_PID=$wm_pid
status=0
"$@" &
command_pid=$!
wait "$command_pid" || status=$?
command_pid=
exit "$status"
