#!/bin/sh
# The real window under Xvfb with no window manager, on a screen of WIDTH x
# HEIGHT at QT_SCALE_FACTOR: its geometry as X has it must lie on the screen
# along every side it fits; there it stands at its designed place (211, 163
# scaled) if that fits, else it is moved the least (to within the rounding of
# a scaled pixel); along a side it is longer than, it is centred.
# usage: placement-under-x.sh <turing executable> <folder holding prg1.mt> WIDTH HEIGHT
set -u
turing=$1
programs=$2
screen_width=$3
screen_height=$4
scale=${QT_SCALE_FACTOR:-1}

cd "$programs" || exit 2
"$turing" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Tarvo' | head -n 1)
[ -n "$window" ] || { echo "the window did not show"; exit 1; }
sleep 0.3
info=$(xwininfo -id "$window")
value() { echo "$info" | sed -n "s/^ *$1: *//p"; }
x=$(value 'Absolute upper-left X')
y=$(value 'Absolute upper-left Y')
width=$(value Width)
height=$(value Height)
echo "at $scale on ${screen_width}x$screen_height: ${width}x$height+$x+$y"

# One side: start, length, the screen's length, the designed start unscaled.
check_side() {
  awk -v start="$1" -v len="$2" -v room="$3" -v designed="$4" -v scale="$scale" -v side="$5" 'BEGIN {
    want = int(designed * scale + 0.5)
    if (len > room) {
      ok = (2 * start + len - room) ^ 2 <= 4
      what = "centred"
    } else if (want + len <= room) {
      ok = start == want
      what = "at " want
    } else {
      ok = start >= 0 && start + len <= room && start + len >= room - 1
      what = "against the far edge"
    }
    if (!ok) { print side ": " start " + " len " on " room ", not " what; exit 1 }
  }'
}
check_side "$x" "$width" "$screen_width" 211 across && check_side "$y" "$height" "$screen_height" 163 down
