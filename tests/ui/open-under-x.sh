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

# Starts the entry on a file; waits for the main window and, within two
# seconds after it, for any other window of the program, whose name it prints.
open_file() {
  gtk-launch turing.desktop "$1" 2>"$scratch/launch" || fail "gtk-launch failed: $(cat "$scratch/launch")"
  for _ in $(seq 300); do
    pid=$(pgrep -n -x -f "turing $1" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || fail "$1: the entry started no program"
  # The box comes before the window; each is waited for in turn.
  for _ in $(seq 50); do
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      xdotool getwindowname "$window"
    done
    sleep 0.1
  done | sort -u > "$scratch/names"
}

close_box_and_window() {
  box=$(xdotool search --onlyvisible --name '^Turing$' | head -n 1)
  if [ -n "$box" ]; then
    xdotool windowfocus --sync "$box"
    xdotool key Return
  fi
  main=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" --name 'Tarvo' | head -n 1)
  [ -n "$main" ] || fail "the main window did not show"
  xprop -id "$main" WM_CLASS | grep -q '"turing", "Turing"$' || fail "the window's class: $(xprop -id "$main" WM_CLASS)"
  sleep 0.3
  xdotool mousemove --window "$main" 485 16 click 1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill "$pid"
  fail "still running after Exit"
}

open_file "$scratch/files/good.mt"
grep -q '^Turing$' "$scratch/names" && fail "good.mt: an error box came up"
grep -q 'Tarvo' "$scratch/names" || fail "good.mt: no window"
close_box_and_window

open_file "$scratch/files/bad one.mt"
grep -q '^Turing$' "$scratch/names" || fail "bad one.mt: no error box titled Turing; windows: $(cat "$scratch/names")"
close_box_and_window
echo "opened through the menu entry: good.mt ran, bad one.mt showed its box"
