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
# Once the desktop front end is in, open a window when one was asked for (--window) or when
# a display is available, and run headless otherwise:
#   if [[ "$choice" == window || ( "$choice" == auto && -n "${DISPLAY:-}" ) ]]; then
#     exec "$game" "${game_args[@]}"
#   fi
# Until then every run is headless, playing the demo script.
if [[ "$choice" == window || ( "$choice" == auto && -n "${DISPLAY:-}" ) ]]; then
  echo "run.sh: the window front end is not available yet; running headless instead."
fi
# --------------------------------------------------------------------------------------------

echo "run.sh: running headless: $game --headless --script demo/demo.txt ${game_args[*]:-}"
exec "$game" --headless --script demo/demo.txt "${game_args[@]}"
