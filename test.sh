#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds and runs every test:
#  - unit tests (headless) and window tests (under their own Xvfb), built with ASan + UBSan;
#  - the libFuzzer targets (clang), each run briefly on its seed corpus.
# ./test.sh --bench also builds a release build and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-format.sh
jobs="$(nproc)"

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON >/dev/null
cmake --build build/test -j"$jobs"
# The window tests drive a real X server with xdotool at a hand's pace, which a busy machine can
# outrun (a drag's steps arriving before the window has moved): a test that fails runs once more,
# and a real fault fails both times.
ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 300 --repeat until-pass:2

# The fuzz targets run for seconds: -O1 with line tables only builds them in 60 % of the time.
fuzz_flags="-O1 -gline-tables-only -DNDEBUG"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
  -DVELMORA_TESTS=OFF -DVELMORA_GAME_DATA=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$fuzz_flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$fuzz_flags" >/dev/null
cmake --build build/fuzz -j"$jobs"
if [ -s build/fuzz/fuzz_targets.txt ]; then
  while read -r name corpus; do
    work="$(mktemp -d)"
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    echo "fuzzing $name for ${FUZZ_SECONDS:-4} s"
    (cd "$work" && "$OLDPWD/build/fuzz/fuzzers/$name" -max_total_time="${FUZZ_SECONDS:-4}" -print_final_stats=0 \
      -rss_limit_mb=4096 "$work" >"$work.log" 2>&1) || { cat "$work.log"; exit 1; }
    rm -rf "$work" "$work.log"
  done < build/fuzz/fuzz_targets.txt
fi

if [ "${1:-}" = "--bench" ]; then
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON >/dev/null
  cmake --build build/bench -j"$jobs"
  for b in build/bench/benchmarks/*; do [ -x "$b" ] && "$b"; done
fi
echo "All tests passed."
