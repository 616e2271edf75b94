#!/usr/bin/env bash
# Runs every test suite: host and server unit tests and end-to-end tests
# (CTest), then the interface's tests (Vitest). Ends with one line
# "N passed, N failed" over all of them.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Tests use a build of their own: only a test build reads the settings and
# installer that the end-to-end scenarios hand it through the environment.
export TALLORA_BUILD_DIR=${TALLORA_BUILD_DIR:-$here/build-test}
build=$TALLORA_BUILD_DIR
reports=$build/test-reports
bash "$here/scripts/install-deps.sh" || exit 1
TALLORA_CMAKE_ARGS="-DTALLORA_TEST_BUILD=ON ${TALLORA_CMAKE_ARGS:-}" bash "$here/scripts/build.sh" || exit 1
rm -rf "$reports" && mkdir -p "$reports"

status=0
# The end-to-end entries start their own X server; a private session bus serves all.
(cd "$build" && dbus-run-session -- ctest --output-on-failure -j"$(nproc)" \
  --output-junit "$reports/ctest.xml" ${CTEST_ARGS:-}) || status=1

# The parsers of outside input, fuzzed a few seconds each under the sanitizers.
TALLORA_FUZZ_DIR=${TALLORA_FUZZ_DIR:-$here/build-fuzz} \
  FUZZ_CTEST_ARGS="--output-junit $reports/ctest-fuzz.xml" \
  bash "$here/scripts/fuzz.sh" "${TALLORA_FUZZ_SECONDS:-10}" >&2 || status=1

# The interface's type check counts as one test.
if (cd "$here/web" && npx tsc --noEmit >&2); then echo '{"passed":1,"failed":0}'; else echo '{"passed":0,"failed":1}'; status=1; fi \
  > "$reports/typecheck.json"

(cd "$here/web" && npx vitest run --reporter=default --reporter=json \
  --outputFile.json="$reports/vitest.json") || status=1

node "$here/scripts/count-results.mjs" "$reports" || status=1
exit $status
