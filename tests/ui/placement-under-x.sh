#!/bin/sh
# The real window under Xvfb on a screen of WIDTH x HEIGHT at
# QT_SCALE_FACTOR, with no window manager or with openbox ("none" or
# "openbox"), and with openbox a panel of PANEL pixels along the right edge
# when one is given (PANEL-PROGRAM, tests/ui/RightPanel.cpp). Its frame as X
# has it must lie within the screen's free area (the screen less the panel):
# at its designed place (211, 163 scaled) where it fits there, else moved the
# least, and not cut (it may be longer by a scroll bar's room); where the
# designed window is longer than the free area, cut down to fill it, its
# client area smaller than designed. Each to within the rounding of a
# scaled pixel.
# usage: placement-under-x.sh <turing executable> <folder holding prg1.mt> WIDTH HEIGHT <manager> [PANEL-PROGRAM PANEL]
set -u
turing=$1
programs=$2
screen_width=$3
screen_height=$4
manager=$5
panel_program=${6:-}
panel=${7:-0}
scale=${QT_SCALE_FACTOR:-1}
free_width=$((screen_width - panel))

pids=""
# Called by the trap, which shellcheck cannot follow.
# shellcheck disable=SC2317
stop_all() {
  for started in $pids; do kill "$started" 2>/dev/null; done
}
trap stop_all EXIT

# Each wait below is for what it reads, up to a minute: on a loaded machine
# (and under the sanitizers) a start or a framing may take many seconds.
wait_for() {
  for _ in $(seq 240); do
    "$@" && return 0
    sleep 0.25
  done
  return 1
}

# shellcheck disable=SC2317 # called through wait_for
manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# The free area the manager tells its clients: x, y, width, height.
# shellcheck disable=SC2317 # called through wait_for
panel_kept_free() {
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, $free_width, $screen_height\(,\|$\)"
}
if [ "$manager" != none ]; then
  "$manager" >/dev/null 2>&1 &
  pids=$!
  wait_for manager_runs || { echo "$manager did not start"; exit 1; }
  if [ -n "$panel_program" ]; then
    "$panel_program" "$panel" &
    pids="$pids $!"
    wait_for panel_kept_free || { echo "the free area is not the screen less the panel: $(xprop -root _NET_WORKAREA)"; exit 1; }
  fi
fi

cd "$programs" || exit 2
"$turing" &
pids="$pids $!"
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Tarvo' | head -n 1)
[ -n "$window" ] || { echo "the window did not show"; exit 1; }

# The window as X has it: the client's width and height, then the frame's
# width, height, x and y; empty while it is not mapped or, with a manager,
# not yet framed.
window_read() {
  info=$(xwininfo -id "$window" 2>/dev/null) || return
  value() { echo "$info" | sed -n "s/^ *$1: *//p"; }
  [ "$(value 'Map State')" = IsViewable ] || return
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  if [ "$manager" != none ] && [ -z "$extents" ]; then return; fi
  # The frame around it: left, right, top, bottom (none: four zeros).
  # shellcheck disable=SC2086 # the four numbers are meant to split
  set -- $extents 0 0 0 0
  echo "$(value Width) $(value Height)" \
    "$(($(value Width) + $1 + $2)) $(($(value Height) + $3 + $4))" \
    "$(($(value 'Absolute upper-left X') - $1)) $(($(value 'Absolute upper-left Y') - $3))" \
    "$(($1 + $2)) $(($3 + $4))"
}

# One side, or the reason it is wrong: the frame's start and length, the
# client's length, the frame's share of it, the free length, and the
# designed start and client length unscaled.
side_wrong() {
  awk -v start="$1" -v len="$2" -v client="$3" -v margins="$4" -v room="$5" \
    -v designed="$6" -v designed_client="$7" -v scale="$scale" -v side="$8" 'BEGIN {
    want = int(designed * scale + 0.5)
    full = int(designed_client * scale + 0.5) + margins
    if (full > room + 1) {
      ok = start >= 0 && start + len <= room && len >= room - 3 && client < full - margins
      what = "cut down to fill the free area"
    } else if (want + len <= room) {
      ok = (start - want) ^ 2 <= 1 && client >= full - margins - 1
      what = "at " want ", not cut"
    } else {
      ok = start >= 0 && start + len <= room + 1 && start + len >= room - 1 && client >= full - margins - 1
      what = "against the far edge, not cut"
    }
    if (!ok) print side ": frame " start " + " len " (client " client ") on " room ", not " what
  }'
}

wrong() {
  [ -n "$1" ] || { echo "not mapped and framed"; return; }
  # shellcheck disable=SC2086 # the numbers are meant to split
  set -- $1
  side_wrong "$5" "$3" "$1" "$7" "$free_width" 211 537 across
  side_wrong "$6" "$4" "$2" "$8" "$screen_height" 163 293 down
}

# The manager frames the window, then the program places it again: the
# frame is taken once it reads right twice running, half a second apart;
# what it read last is told when it never does.
last=""
verdict=""
for _ in $(seq 180); do
  now=$(window_read)
  verdict=$(wrong "$now")
  [ -z "$verdict" ] && [ "$now" = "$last" ] && break
  last=$now
  sleep 0.5
done
# shellcheck disable=SC2086 # the numbers are meant to split
set -- $now 0 0 0 0 0 0 0 0
echo "at $scale on ${screen_width}x$screen_height with $manager, ${panel}px panel: client ${1}x$2, frame ${3}x$4+$5+$6"
[ -z "$verdict" ] || { echo "$verdict"; exit 1; }
