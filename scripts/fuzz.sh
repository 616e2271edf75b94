#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# checks) into build-fuzz/ and runs each for SECONDS (default 600) on its seeds.
# The test command runs the same targets for a few seconds each.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TALLORA_FUZZ_DIR:-$here/build-fuzz}
seconds=${1:-600}
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLORA_FUZZ=ON \
  -DTALLORA_BUILD_WEB=OFF -DTALLORA_FUZZ_SECONDS="$seconds" ${TALLORA_FUZZ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all
(cd "$build" && ctest -L fuzz -j"$(nproc)" --output-on-failure ${FUZZ_CTEST_ARGS:-})
