#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer builds and runs every test in
# both. Exits non-zero when a build or any test fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/bootstrap.sh

for preset in default debug; do
  echo "==> Building preset '$preset'"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
done

# Both suites run even when the first fails, so one run shows every failure.
failed=()
for preset in default debug; do
  echo "==> Testing preset '$preset'"
  ctest --preset "$preset" -j"$(nproc)" --output-on-failure || failed+=("$preset")
done

# The parsers of outside input get a short fuzz each where clang is there to build them.
if command -v clang++ > /dev/null; then
  echo "==> Fuzzing each parser for 20 s"
  bash scripts/fuzz.sh 20 || failed+=("fuzz")
fi

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "test.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "test.sh: all tests passed in presets default and debug"
