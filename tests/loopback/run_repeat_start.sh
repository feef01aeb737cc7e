#!/usr/bin/env bash
# A repeat start on the same cache downloads nothing that has not changed. Against a server
# whose answers must be checked again at once (max-age 0), every file the first start fetched
# comes back as a 304 on the second; against one that lets them be kept for a while, the
# second start asks for nothing at all.
#   run_repeat_start.sh SERVER GAME FOLDER SCRIPT
set -euo pipefail
server=$1 game=$2 folder=$3 script=$4

work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"

serve() {  # MAX_AGE: starts a server logging to $work/log, sets url and pid
  [[ -n "$pid" ]] && { kill "$pid"; wait "$pid" || true; }
  : >"$work/log"
  "$server" --root "$folder" --port 0 --max-age "$1" >"$work/out" 2>"$work/log" &
  pid=$!
  url=""
  for _ in $(seq 100); do
    url="$(sed -n 's/^listening on \(http:[^ ]*\)$/\1/p' "$work/out")"
    [[ -n "$url" ]] && return
    sleep 0.05
  done
  echo "the content server did not start"
  exit 1
}

play() {
  "$game" --headless --online --content-url "$url" --set ping_address=127.0.0.1 \
    --set http.timeout_seconds=5 --script "$script" >/dev/null
}

serve 0
play
first=$(grep -c '^GET .* 200 ' "$work/log" || true)
(( first >= 5 )) || { echo "the first start fetched only $first files"; cat "$work/log"; exit 1; }
play
again="$(tail -n +$((first + 1)) "$work/log")"
echo "second start, max-age 0:"
echo "$again"
if grep -q '^GET .* 200 ' <<<"$again"; then echo "a file was downloaded again"; exit 1; fi
(( $(grep -c '^GET .* 304 ' <<<"$again") >= first )) || { echo "not every file was checked"; exit 1; }

serve 300
play
fetched=$(wc -l <"$work/log")
play
if (( $(wc -l <"$work/log") != fetched )); then
  echo "the second start asked again for files it could keep:"
  tail -n +$((fetched + 1)) "$work/log"
  exit 1
fi
echo "repeat start ok: ${first} files fetched once, then 304s, then nothing asked"
