#!/bin/sh
# A program file opened as a file manager opens it: through the menu entry
# (packaging/turing.desktop.in, its folder that of the bundled prg1.mt)
# started by gtk-launch with the file, under Xvfb with no window manager.
# A file that loads runs with no box; a file that fails to load shows its
# error box, titled "Turing" although the executable is named otherwise,
# which prg1.mt in the entry's folder would not. The window must show, of
# the class "Turing", and the program end with status 0 at Exit.
# usage: open-under-x.sh <turing executable> <folder holding prg1.mt> <menu entry template>
set -u
turing=$1
programs=$2
template=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/data/applications" "$scratch/files"
ln -s "$turing" "$scratch/bin/turing"
sed "s|@TURING_EXAMPLES@|$programs|" "$template" > "$scratch/data/applications/turing.desktop"
export PATH="$scratch/bin:$PATH" XDG_DATA_HOME="$scratch/data"
printf 'loads\r\nab\r\n\r\n1\r\n1\r\n1 a b 0\r\n' > "$scratch/files/good.mt"
printf 'line 4 is no number\r\nab\r\n\r\nfour\r\n1\r\n1 a b 0\r\n' > "$scratch/files/bad one.mt"

fail() {
  echo "$*"
  exit 1
}

# Each wait below is for what it looks for, up to a minute: on a loaded
# machine (and under the sanitizers) a start may take many seconds.
# Starts the entry on a file and waits for the program it started.
open_file() {
  gtk-launch turing.desktop "$1" 2>"$scratch/launch" || fail "gtk-launch failed: $(cat "$scratch/launch")"
  for _ in $(seq 600); do
    pid=$(pgrep -n -x -f "turing $1" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || fail "$1: the entry started no program"
}

# The names of the program's first visible windows: an error box of the
# start-up comes before the main window, which shows only once it is gone.
first_window_names() {
  for _ in $(seq 600); do
    names=$(for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      xdotool getwindowname "$window" 2>/dev/null
    done)
    [ -n "$names" ] && { echo "$names"; return; }
    sleep 0.1
  done
}

# Exit is clicked until the program ends: a click that comes while the
# window is still being placed may miss it.
close_box_and_window() {
  box=$(xdotool search --onlyvisible --all --pid "$pid" --name '^Turing$' | head -n 1)
  if [ -n "$box" ]; then
    xdotool windowfocus --sync "$box"
    xdotool key Return
  fi
  main=$(timeout 60 xdotool search --sync --onlyvisible --all --pid "$pid" --name 'Tarvo' | head -n 1)
  [ -n "$main" ] || fail "the main window did not show"
  xprop -id "$main" WM_CLASS | grep -q '"turing", "Turing"$' || fail "the window's class: $(xprop -id "$main" WM_CLASS)"
  for _ in $(seq 30); do
    xdotool mousemove --window "$main" 485 16 click 1 2>/dev/null
    for _ in $(seq 20); do
      kill -0 "$pid" 2>/dev/null || return 0
      sleep 0.1
    done
  done
  kill "$pid"
  fail "still running after Exit"
}

open_file "$scratch/files/good.mt"
names=$(first_window_names)
echo "$names" | grep -q '^Turing$' && fail "good.mt: an error box came up"
echo "$names" | grep -q 'Tarvo' || fail "good.mt: no window; windows: $names"
close_box_and_window

open_file "$scratch/files/bad one.mt"
names=$(first_window_names)
echo "$names" | grep -q '^Turing$' || fail "bad one.mt: no error box titled Turing; windows: $names"
close_box_and_window
echo "opened through the menu entry: good.mt ran, bad one.mt showed its box"
