#!/usr/bin/env bash
# Configures and builds everything into build/ (or $TALLORA_BUILD_DIR); given
# target names, only those.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TALLORA_BUILD_DIR:-$here/build}
# Extra configure options (the test command asks for a test build) come in TALLORA_CMAKE_ARGS.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TALLORA_CMAKE_ARGS:-} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" ${targets[@]+"${targets[@]}"}
