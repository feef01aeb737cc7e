#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it, with the sample content folder served
# on a free loopback port so the ads and game links work without any server of your own.
#   bash scripts/run.sh [--window|--headless] [--offline] [game options...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

choice=auto
offline=0
game_args=()
for arg in "$@"; do
  case "$arg" in
    --window) choice=window ;;
    --headless) choice=headless ;;
    --offline) offline=1 ;;
    *) game_args+=("$arg") ;;
  esac
done

bash scripts/bootstrap.sh
cmake --preset default
cmake --build --preset default

game=build/default/src/app/skycar
content_server=build/default/tools/skycar-content-server

# ---- Content server -----------------------------------------------------------------------
# Serves content/ on 127.0.0.1 for as long as the game runs; the game fetches everything from
# there and pings the loopback address, so its internet checks pass without the internet.
server_pid=""
stop_server() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  [[ -z "${server_out:-}" ]] || rm -f "$server_out"
}
if [[ $offline -eq 0 ]]; then
  server_out="$(mktemp)"
  trap stop_server EXIT
  "$content_server" --root content --port 0 >"$server_out" 2> >(sed 's/^/content server: /' >&2) &
  server_pid=$!
  url=""
  for _ in $(seq 50); do
    url="$(sed -n 's/^listening on \(http:[^ ]*\)$/\1/p' "$server_out")"
    [[ -n "$url" ]] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z "$url" ]]; then
    echo "run.sh: the content server did not start; run with --offline to play without it." >&2
    exit 1
  fi
  echo "run.sh: serving content/ at $url"
  game_args=(--online --content-url "$url" --set ping_address=127.0.0.1 "${game_args[@]}")
else
  echo "run.sh: offline: no content server"
fi
# --------------------------------------------------------------------------------------------

# ---- Window or headless -------------------------------------------------------------------
# A window when one was asked for (--window) or when a display is available; headless otherwise.
if [[ "$choice" == window || ( "$choice" == auto && ( -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ) ) ]]; then
  echo "run.sh: opening the game window: $game ${game_args[*]:-}"
  status=0
  "$game" "${game_args[@]}" || status=$?
  # 3: no window could be opened after all (a display that is set but unreachable).
  if [[ $status -ne 3 ]]; then exit $status; fi
  echo "run.sh: no window could be opened; running headless instead."
elif [[ "$choice" == auto ]]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)."
fi
# --------------------------------------------------------------------------------------------

echo "run.sh: running headless: $game --headless --script demo/demo.txt ${game_args[*]:-}"
status=0
"$game" --headless --script demo/demo.txt "${game_args[@]}" || status=$?
exit $status
