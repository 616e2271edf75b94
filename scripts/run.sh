#!/usr/bin/env bash
# Installs what is missing, builds the program and its back end, starts the
# local back end (or finds it already serving) and opens the window. While the
# program is open, running this again hands over to it: its window comes to
# the front, as a second launch does.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TALLORA_BUILD_DIR:-$here/build}
bash "$here/scripts/install-deps.sh"
# Only what running needs; the tests and benchmarks are built by the test command.
bash "$here/scripts/build.sh" tallora tallora-server

# Address and port come from the same settings the interface is built with.
read -r port site < <(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["cloudServer"]["port"], d["webHosts"][0])' "$here/config/settings.json")

serving() {
  python3 - "$port" <<'PY'
import json, sys, urllib.request
try:
    with urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/v1/health", timeout=1) as r:
        sys.exit(0 if json.load(r).get("ok") is True else 1)
except Exception:
    sys.exit(1)
PY
}

server_pid=
if serving; then
  echo "tallora-server is already serving on 127.0.0.1:$port"
else
  data=${XDG_DATA_HOME:-$HOME/.local/share}/tallora-server
  mkdir -p "$data"
  "$build/server/tallora-server" --data "$data" --host 127.0.0.1 --port "$port" --site-host "$site" >/dev/null &
  server_pid=$!
  # The back end this run started ends with the window.
  trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null; true' EXIT
  for _ in $(seq 1 100); do
    serving && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "tallora-server could not start on 127.0.0.1:$port; the program opens without its back end" >&2
      server_pid=
      break
    fi
    sleep 0.1
  done
fi
"$build/src/shell/tallora" "$@"
