#!/bin/sh
# Closes the real window under Xvfb, with no window manager, as a user does:
# a mouse click on Exit while "Загрузить" holds the focus, then Tab to Exit
# and Space; and as a desktop may: the window destroyed by the window system.
# Each time the program must end by itself with status 0.
# usage: close-under-x.sh <turing executable> <folder holding prg1.mt>
set -u
turing=$1
programs=$2

# Each wait below is for what it looks for, up to a minute: on a loaded
# machine (and under the sanitizers) a start, or the leak check at exit,
# may take many seconds.
# True once the program has ended, within SECONDS.
ended_within() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

run_case() {
  name=$1
  shift
  "$turing" &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --all --pid "$pid" --name 'Tarvo' | head -n 1)
  if [ -z "$window" ]; then
    echo "$name: the window did not show"
    kill "$pid" 2>/dev/null
    return 1
  fi
  "$@" "$window"
  if ! ended_within 60; then
    echo "$name: still running"
    kill "$pid"
    return 1
  fi
  wait "$pid"
  status=$?
  echo "$name: status $status"
  [ "$status" -eq 0 ]
}

# The three ways out are called through run_case, which shellcheck cannot follow.
# A click that comes while the window is still being placed may miss it: it
# is clicked again until the program ends.
# shellcheck disable=SC2317
click_exit() {
  for _ in $(seq 30); do
    xdotool mousemove --window "$1" 485 16 click 1 2>/dev/null
    ended_within 2 && return
  done
}
# With no window manager nothing gives the window the keyboard; it is given here.
# shellcheck disable=SC2317
tab_to_exit() {
  xdotool windowfocus --sync "$1"
  sleep 0.2
  # From "Загрузить", nine tab stops on: MOVE Left ... Next, Exit.
  xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab space
}

# The X window destroyed from outside, not asked to close.
# shellcheck disable=SC2317
destroy_window() { xdotool windowclose "$1"; }

cd "$programs" || exit 2
failed=0
run_case "mouse on Exit" click_exit || failed=1
run_case "Tab to Exit, Space" tab_to_exit || failed=1
run_case "destroyed by the window system" destroy_window || failed=1
exit $failed
