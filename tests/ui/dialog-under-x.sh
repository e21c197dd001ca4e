#!/bin/sh
# The real program under Xvfb with no window manager, on a 1024x768 screen,
# with empty home and XDG folders and a given platform theme ("default" or
# "gtk3"). A user loads prg1.mt through "Загрузить", opens the dialog again,
# cancels it and clicks Exit. The dialog must be the toolkit's own, standing
# as designed within the screen; the program must end with status 0, print
# no warnings and leave every one of those folders empty.
# usage: dialog-under-x.sh <turing executable> <folder holding prg1.mt> <theme>
set -u
turing=$1
programs=$2
theme=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
folders="home config data cache state runtime"
for folder in $folders; do mkdir -m 700 "$scratch/$folder"; done
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/runtime"
if [ "$theme" = default ]; then unset QT_QPA_PLATFORMTHEME; else export QT_QPA_PLATFORMTHEME="$theme"; fi

fail() {
  echo "$theme: $*"
  kill "$pid" 2>/dev/null
  exit 1
}

# Each wait is for what it looks for, up to a minute: under the sanitizers
# on a loaded machine a dialog may take many seconds to show or to go.
# Waits for a visible window of the program other than the main window.
dialog_window() {
  for _ in $(seq 600); do
    found=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -v "^$main\$" | head -n 1)
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.1
  done
}

# Waits until the window is gone; true if it went.
gone() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -q "^$1\$" || return 0
    sleep 0.1
  done
  return 1
}

# Return on the main window, where "Загрузить" holds the focus, opens the
# dialog. A key that arrives while the window is still busy (just shown, or
# the last dialog gone but not yet returned) is dropped, so it is pressed
# again when no dialog came.
open_dialog() {
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$main"
    xdotool key Return
    found=$(dialog_window)
    [ -n "$found" ] && { echo "$found"; return; }
  done
}

cd "$programs" || exit 2
"$turing" 2>"$scratch/stderr" &
pid=$!
main=$(timeout 60 xdotool search --sync --onlyvisible --all --pid "$pid" --name 'Tarvo' | head -n 1)
[ -n "$main" ] || fail "the window did not show"
sleep 0.3
# With no window manager nothing gives a window the keyboard; it is given here.
dialog=$(open_dialog)
[ -n "$dialog" ] || fail "no dialog"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
if [ "$WIDTH" -gt 1024 ] || [ "$HEIGHT" -gt 768 ]; then
  fail "the dialog is ${WIDTH}x$HEIGHT, larger than the screen"
fi
if [ "$X" -ne $(((1024 - WIDTH) / 2)) ] || [ "$Y" -ne $(((768 - HEIGHT) / 3)) ]; then
  fail "the dialog of ${WIDTH}x$HEIGHT stands at $X,$Y"
fi
xdotool windowfocus --sync "$dialog"
xdotool type --delay 30 "$programs/prg1.mt"
# The first Return may only take the completer's suggestion.
xdotool key Return
gone "$dialog" || { xdotool key Return; gone "$dialog"; } || fail "the dialog did not take prg1.mt"

dialog=$(open_dialog)
[ -n "$dialog" ] || fail "no dialog the second time"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
gone "$dialog" || fail "Escape did not close the dialog"

# Exit is clicked until the program ends: a click that comes while the
# window is still busy with the dialog's end may be dropped.
for _ in $(seq 30); do
  xdotool mousemove --window "$main" 485 16 click 1 2>/dev/null
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.1
  done
done
kill -0 "$pid" 2>/dev/null && fail "still running after Exit"
wait "$pid"
status=$?
if [ "$status" -ne 0 ] || [ -s "$scratch/stderr" ]; then
  cat "$scratch/stderr"
  fail "status $status, and the program printed the lines above"
fi
# Whatever lies inside the folders; the program's stderr lies beside them.
left=$(cd "$scratch" && find . -mindepth 2)
[ -z "$left" ] || fail "left behind: $left"
echo "$theme: nothing written"
