#!/usr/bin/env bash
# Long random play in one headless game, to find leaks and slow-downs that short tests miss.
#
#   scripts/soak.sh [MINUTES] [SEED]
#
# Plays random sessions (levels won and lost, menus, free mode, vehicle purchases) for MINUTES
# (default 10) on a fresh data folder, and every 10 s prints the process's resident memory and
# how many script lines it ran since the last sample. Fails when the game stops early or when
# its memory at the end is more than 10% above its memory after the first minute.
# SKYCAR_BIN names the game to run (default build/default/src/app/skycar).
set -euo pipefail

minutes=${1:-10}
seed=${2:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${SKYCAR_BIN:-$root/build/default/src/app/skycar}
[[ -x $bin ]] || { echo "soak: no game at $bin (build it first)" >&2; exit 2; }
[[ $minutes =~ ^[0-9]+$ && $minutes -ge 2 ]] || { echo "soak: MINUTES must be 2 or more" >&2; exit 2; }

work=$(mktemp -d)
game_pid=
feeder_pid=
cleanup() {
  [[ -n $feeder_pid ]] && kill "$feeder_pid" 2>/dev/null || true
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A copy, so a rebuild while the soak runs does not change the game under it.
cp "$bin" "$work/skycar"
mkfifo "$work/script"

# Sets r to a random number below $1 (no subshell, so the seeded sequence goes on).
pick() { r=$((RANDOM % $1)); }

# One session a call; every session starts from the main menu, as a player's would.
session_level_won() {
  pick 16
  local level=$((r + 1))
  echo "set GameStateHandler.LevelUnlock $level"
  echo "set GameStateHandler._GameMode ChallengeMode"
  echo "set GameStateHandler.Level $level"
  echo "load GamePlay"
  echo "call GamePlayController.HideObjectiveDialogue"
  pick 120
  echo "frames $((30 + r))"
  echo "set Constants1.enemiesToKill 0"
  echo "call GamePlayController.CheckLevelComplete"
  echo "wait 1.2"
  echo "expect Constants1.isLevelWin true"
  pick 2
  if ((r == 0)); then echo "call GamePlayController.btn_Next"; echo "frames 30"; fi
  echo "load MainMenu"
}

session_level_lost() {
  echo "set GameStateHandler._GameMode ChallengeMode"
  pick 16
  echo "set GameStateHandler.Level $((r + 1))"
  echo "load GamePlay"
  echo "call GamePlayController.HideObjectiveDialogue"
  pick 120
  echo "frames $((30 + r))"
  echo "damage Player 100000"
  echo "wait 1.2"
  echo "expect Constants1.isLevelFail true"
  pick 2
  if ((r == 0)); then echo "call GamePlayController.btn_Replay"; echo "frames 30"; fi
  echo "load MainMenu"
}

session_free_mode() {
  echo "set GameStateHandler._GameMode FreePlayMode"
  echo "load FreeMode"
  pick 180
  echo "frames $((60 + r))"
  echo "set Constants1.time 1"
  echo "wait 2.5"
  echo "set GameStateHandler._GameMode ChallengeMode"
  echo "load MainMenu"
}

session_menus() {
  echo "load MainMenu"
  pick 60
  echo "frames $((10 + r))"
  echo "call MainMenuScript.btn_Play"
  echo "frames 5"
  echo "call ItemSelectionMain.btnNext"
  echo "call ItemSelectionMain.btnPrev"
  echo "call ItemSelectionMain.Btnplay"
  echo "call GameTypeMain.BtnChallengeMode"
  echo "frames 10"
  echo "call LevelSelection.btn_back"
  echo "load MainMenu"
}

session_purchase() {
  echo "load MainMenu"
  pick 20000
  echo "set-store coins int $((1000 + r))"
  echo "call MainMenuScript.btn_Play"
  echo "frames 2"
  pick 4
  local steps=$((r + 1)) i
  for ((i = 0; i < steps; ++i)); do echo "call ItemSelectionMain.btnNext"; done
  echo "call ItemSelectionMain.BtnUnLock"
  echo "frames 5"
  pick 4
  if ((r == 0)); then echo "set-store unlockedItems text 0"; fi
  echo "load MainMenu"
}

sessions=(session_level_won session_level_lost session_free_mode session_menus session_purchase)

# Writes sessions until the time is up, each once the game has nearly caught up with the ones
# before, so the game stops soon after the time is up.
feed() {
  local end=$(($(date +%s) + minutes * 60)) fed=0
  RANDOM=$seed
  echo "load MainMenu"
  while (($(date +%s) < end)); do
    pick ${#sessions[@]}
    "${sessions[$r]}" >"$work/session"
    cat "$work/session"
    fed=$((fed + $(wc -l <"$work/session")))
    while (($(wc -l <"$work/out.txt") + 20 < fed)) && (($(date +%s) < end)); do sleep 0.2; done
  done
}

"$work/skycar" --headless --script - --data-dir "$work/data" --seed "$seed" \
  <"$work/script" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!
feed >"$work/script" &
feeder_pid=$!

mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || echo 0; }

echo "soak: $minutes min, seed $seed, game pid $game_pid"
echo "seconds  rss_mb  lines_per_10s"
start=$(date +%s)
last_lines=0
first_minute_kb=0
last_kb=0
while kill -0 "$game_pid" 2>/dev/null; do
  sleep 10
  kill -0 "$game_pid" 2>/dev/null || break
  kb=$(rss_kb)
  lines=$(wc -l <"$work/out.txt")
  elapsed=$(($(date +%s) - start))
  printf '%7d  %6.1f  %13d\n' "$elapsed" "$(mb "$kb")" $((lines - last_lines))
  last_lines=$lines
  if ((kb > 0)); then last_kb=$kb; fi
  if ((first_minute_kb == 0 && elapsed >= 60)); then first_minute_kb=$kb; fi
done

status=0
wait "$game_pid" || status=$?
game_pid=
wait "$feeder_pid" 2>/dev/null || true
feeder_pid=
if ((status != 0)) || ! tail -1 "$work/out.txt" | grep -q "script ok"; then
  echo "soak: the game stopped early (exit $status):" >&2
  tail -5 "$work/out.txt" >&2
  tail -5 "$work/err.txt" >&2
  exit 1
fi

((first_minute_kb > 0)) || { echo "soak: no sample after the first minute" >&2; exit 1; }
growth=$(awk -v a="$first_minute_kb" -v b="$last_kb" 'BEGIN { printf "%.1f", (b - a) * 100 / a }')
echo "soak: memory $(mb "$first_minute_kb") MB after 1 min, $(mb "$last_kb") MB at the end, growth $growth%"
if awk -v g="$growth" 'BEGIN { exit !(g > 10) }'; then
  echo "soak: FAIL, memory grew by more than 10% after the first minute" >&2
  exit 1
fi
echo "soak: ok"
