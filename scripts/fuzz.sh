#!/usr/bin/env bash
# Builds the fuzz programs (preset "fuzz": clang with libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 60), one after the other. The seed corpus in
# fuzz/corpus/NAME is copied to build/fuzz/corpus/NAME, where what the fuzzer learns is kept
# between runs; a crash is written to build/fuzz/artifacts/. Exits non-zero when a program
# finds a crash, a leak or a time-out.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-60}"
if ! command -v clang++ > /dev/null; then
  echo "fuzz.sh: clang++ is not installed (scripts/bootstrap.sh installs it)" >&2
  exit 1
fi

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz

mkdir -p build/fuzz/artifacts
failed=()
for seeds in fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  cp -n "$seeds"* "$corpus"/ 2> /dev/null || true
  echo "==> fuzz_$name for ${seconds}s"
  if ! "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" \
      > "build/fuzz/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 40 "build/fuzz/$name.log" >&2
  fi
  grep -E '^stat::number_of_executed_units' "build/fuzz/$name.log" || true
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz.sh: findings in: ${failed[*]} (inputs in build/fuzz/artifacts/)" >&2
  exit 1
fi
echo "fuzz.sh: every fuzz program ran ${seconds}s without a finding"
