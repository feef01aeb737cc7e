#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it.
#   bash scripts/run.sh [--window|--headless] [game options...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

choice=auto
game_args=()
for arg in "$@"; do
  case "$arg" in
    --window) choice=window ;;
    --headless) choice=headless ;;
    *) game_args+=("$arg") ;;
  esac
done

bash scripts/bootstrap.sh
cmake --preset default
cmake --build --preset default

game=build/default/src/app/skycar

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
exec "$game" --headless --script demo/demo.txt "${game_args[@]}"
