#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the server's tests.
#   pg-cluster.sh start STATE_DIR   initdb + start on a free loopback port; writes STATE_DIR/url
#   pg-cluster.sh stop STATE_DIR    stops it and removes everything it made
# TALLORA_PG_DURABLE=1 keeps PostgreSQL's own durability (fsync) on, for benchmarks.
# PostgreSQL refuses to run as root, so as root the cluster runs as nobody.
set -euo pipefail
cmd=${1:?start or stop}
state=${2:?state folder}
bin=${TALLORA_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)}
as=()
if [ "$(id -u)" = 0 ]; then as=(runuser -u nobody --); fi

stop() {
  [ -f "$state/dir" ] || return 0
  local dir
  dir=$(cat "$state/dir")
  if [ -d "$dir/data" ]; then
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  rm -f "$state/dir" "$state/url"
}

case "$cmd" in
  start)
    mkdir -p "$state"
    stop
    dir=$(mktemp -d /tmp/tallora-pg-XXXXXX)
    echo "$dir" >"$state/dir"
    chmod 700 "$dir"
    if [ "${#as[@]}" -gt 0 ]; then chown nobody "$dir"; fi
    "${as[@]}" "$bin/initdb" -D "$dir/data" -U tallora -A trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; stop; exit 1; }
    # Only this machine's loopback reaches it; the data dies with the folder, so
    # for tests it need not reach the disk. A port taken between choosing and
    # binding it is chosen again.
    started=0
    for attempt in 1 2 3 4 5; do
      port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
      opts="-h 127.0.0.1 -p $port -k $dir -c max_connections=400"
      if [ "${TALLORA_PG_DURABLE:-0}" != 1 ]; then opts="$opts -c fsync=off -c full_page_writes=off"; fi
      if "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$opts" start >/dev/null; then
        started=1
        break
      fi
      "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    done
    if [ "$started" != 1 ]; then cat "$dir/server.log" >&2; stop; exit 1; fi
    echo "postgresql://tallora@127.0.0.1:$port/postgres" >"$state/url"
    ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop STATE_DIR" >&2; exit 2 ;;
esac
