#!/usr/bin/env bash
# Installs what is missing, builds, starts the local back end and opens the window.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TALLORA_BUILD_DIR:-$here/build}
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh"

server_pid=
if [[ -x $build/server/tallora-server ]]; then
  data=${XDG_DATA_HOME:-$HOME/.local/share}/tallora-server
  mkdir -p "$data"
  # Address and port come from the same settings the interface is built with.
  read -r port site < <(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["cloudServer"]["port"], d["webHosts"][0])' "$here/config/settings.json")
  "$build/server/tallora-server" --data "$data" --host 127.0.0.1 --port "$port" --site-host "$site" &
  server_pid=$!
  trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null' EXIT
fi
"$build/src/shell/tallora" "$@"
