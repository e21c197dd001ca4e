#!/bin/sh
# Runs COMMAND under an X server of its own, an Xvfb with one screen of SIZE
# (WIDTHxHEIGHT, 24 bits deep), and ends the server after it; COMMAND's status
# is the script's. The server picks a free display itself (-displayfd), so
# servers started at once, by parallel tests or by other builds on the
# machine, never share one, as two "xvfb-run -a" can; and each server takes
# only its own cookie, so a client can reach no other server than its own.
# usage: under-x.sh SIZE COMMAND [ARG...]
set -u
size=$1
shift

scratch=$(mktemp -d)
server=""
# Called by the trap, which shellcheck cannot follow.
# shellcheck disable=SC2317
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

cookie=$(mcookie)
: >"$scratch/server-auth"
: >"$scratch/client-auth"
: >"$scratch/display"
# The server takes every cookie of its file, whatever display it is filed under.
xauth -q -f "$scratch/server-auth" add :0 . "$cookie"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -auth "$scratch/server-auth" \
  3>"$scratch/display" >"$scratch/server-log" 2>&1 &
server=$!
# The number comes, with a line end, once the server listens: on a loaded
# machine that may take a while.
for _ in $(seq 600); do
  [ "$(wc -l <"$scratch/display")" -ge 1 ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    server=""
    echo "under-x: Xvfb did not start:" >&2
    cat "$scratch/server-log" >&2
    exit 2
  fi
  sleep 0.1
done
[ "$(wc -l <"$scratch/display")" -ge 1 ] || {
  echo "under-x: Xvfb named no display within a minute" >&2
  exit 2
}
DISPLAY=:$(cat "$scratch/display")
XAUTHORITY=$scratch/client-auth
export DISPLAY XAUTHORITY
xauth -q add "$DISPLAY" . "$cookie"

"$@"
status=$?
exit "$status"
