#!/bin/sh
# The real window under Xvfb on a screen of WIDTH x HEIGHT at
# QT_SCALE_FACTOR, with no window manager or with openbox ("none" or
# "openbox"): its frame as X has it must lie on the screen along every side
# it fits; there it stands at its designed place (211, 163 scaled) if that
# fits, else it is moved the least; along a side it is longer than, it is
# centred; each to within the rounding of a scaled pixel.
# usage: placement-under-x.sh <turing executable> <folder holding prg1.mt> WIDTH HEIGHT <manager>
set -u
turing=$1
programs=$2
screen_width=$3
screen_height=$4
manager=$5
scale=${QT_SCALE_FACTOR:-1}

pids=""
stop_all() {
  for started in $pids; do kill "$started" 2>/dev/null; done
}
trap stop_all EXIT
if [ "$manager" != none ]; then
  "$manager" >/dev/null 2>&1 &
  pids=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

cd "$programs" || exit 2
"$turing" &
pids="$pids $!"
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Tarvo' | head -n 1)
[ -n "$window" ] || { echo "the window did not show"; exit 1; }
# The frame as X has it: width, height, x, y, once the same twice running.
# A manager frames the window, then the program places it again, which
# under the sanitizers takes a while.
frame() {
  info=$(xwininfo -id "$window")
  value() { echo "$info" | sed -n "s/^ *$1: *//p"; }
  # The frame around it: left, right, top, bottom (none: four zeros).
  # shellcheck disable=SC2046 # the four numbers are meant to split
  set -- $(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,) 0 0 0 0
  echo "$(($(value Width) + $1 + $2)) $(($(value Height) + $3 + $4))" \
    "$(($(value 'Absolute upper-left X') - $1)) $(($(value 'Absolute upper-left Y') - $3))"
}
settled=""
for _ in $(seq 30); do
  sleep 0.5
  if [ "$manager" != none ] && ! xprop -id "$window" _NET_FRAME_EXTENTS | grep -q =; then continue; fi
  now=$(frame)
  [ "$now" = "$settled" ] && break
  settled=$now
done
read -r width height x y <<EOF_FRAME
$settled
EOF_FRAME
echo "at $scale on ${screen_width}x$screen_height with $manager: frame ${width}x$height+$x+$y"

# One side: start, length, the screen's length, the designed start unscaled.
check_side() {
  awk -v start="$1" -v len="$2" -v room="$3" -v designed="$4" -v scale="$scale" -v side="$5" 'BEGIN {
    want = int(designed * scale + 0.5)
    if (len > room) {
      ok = (2 * start + len - room) ^ 2 <= 9
      what = "centred"
    } else if (want + len <= room) {
      ok = (start - want) ^ 2 <= 1
      what = "at " want
    } else {
      ok = start >= 0 && start + len <= room && start + len >= room - 1
      what = "against the far edge"
    }
    if (!ok) { print side ": " start " + " len " on " room ", not " what; exit 1 }
  }'
}
check_side "$x" "$width" "$screen_width" 211 across && check_side "$y" "$height" "$screen_height" 163 down
