#!/usr/bin/env bash
# Configures and builds everything into build/ (or $TALLORA_BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TALLORA_BUILD_DIR:-$here/build}
# Extra configure options (the test command asks for a test build) come in TALLORA_CMAKE_ARGS.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TALLORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
