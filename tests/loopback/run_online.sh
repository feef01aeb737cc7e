#!/usr/bin/env bash
# Plays a script headless and online against a content folder served on the loopback address.
#   run_online.sh SERVER GAME FOLDER SCRIPT live|stopped [PATH...]
# live: the server runs for the whole game and must have served every PATH with 200.
# stopped: the server is stopped before the game starts, so every download fails at once; the
# game must still play the script, and within the HTTP time-out of the configuration.
set -euo pipefail
server=$1 game=$2 folder=$3 script=$4 mode=$5
shift 5

out="$(mktemp)" log="$(mktemp)"
# A cache of its own: every run downloads afresh and leaves the player's cache alone.
export XDG_CACHE_HOME="$(mktemp -d)"
"$server" --root "$folder" --port 0 >"$out" 2>"$log" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$out" "$log" "$XDG_CACHE_HOME"' EXIT
url=""
for _ in $(seq 100); do
  url="$(sed -n 's/^listening on \(http:[^ ]*\)$/\1/p' "$out")"
  [[ -n "$url" ]] && break
  sleep 0.05
done
[[ -n "$url" ]] || { echo "the content server did not start"; cat "$log"; exit 1; }
if [[ "$mode" == stopped ]]; then
  kill "$pid"
  wait "$pid" || true
fi

started=$(date +%s)
"$game" --headless --online --content-url "$url" --set ping_address=127.0.0.1 \
  --set http.timeout_seconds=5 --script "$script"
elapsed=$(( $(date +%s) - started ))
if (( elapsed > 8 )); then
  echo "the run took ${elapsed} s, longer than the 5 s time-out allows"
  exit 1
fi

[[ "$mode" == live ]] || exit 0
echo "content server log:"
cat "$log"
for path in "$@"; do
  grep -q "^GET $path 200 " "$log" || { echo "never served: $path"; exit 1; }
done
