#!/usr/bin/env bash
# A private MariaDB server for the tests: data in $TVLO_SERVICES_DIR/mariadb,
# listening on a free loopback port only. It runs as the user of the tests
# (root or not); that user administers it through the socket.
set -euo pipefail
: "${TVLO_SERVICES_DIR:?TVLO_SERVICES_DIR is not set}"
DIR="$TVLO_SERVICES_DIR/mariadb"
SOCK="$DIR/mariadb.sock"
PIDFILE="$DIR/mariadb.pid"
USER_NAME="$(id -un)"

find_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# Starts the server on the data folder and port chosen at start and waits until it answers.
launch() {
  local data port
  data="$(cat "$DIR/datadir")"; port="$(cat "$DIR/port")"
  # Only root may (and must) name the user the server runs as.
  local as_user=(); if [ "$(id -u)" -eq 0 ]; then as_user=(--user="$USER_NAME"); fi
  /usr/sbin/mariadbd --no-defaults --datadir="$data" --socket="$SOCK" --pid-file="$PIDFILE" \
    --port="$port" --bind-address=127.0.0.1 "${as_user[@]}" --skip-name-resolve --tmpdir="$DIR/tmp" \
    --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=0 --skip-log-bin \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    >>"$DIR/server.log" 2>&1 &
  for _ in $(seq 1 100); do
    mariadb-admin --no-defaults --socket="$SOCK" -u"$USER_NAME" ping >/dev/null 2>&1 && break
    sleep 0.2
  done
  if ! mariadb-admin --no-defaults --socket="$SOCK" -u"$USER_NAME" ping >/dev/null 2>&1; then
    echo "mariadb.sh: the server did not start; see $DIR/server.log" >&2
    cat "$DIR/server.log" >&2 || true
    return 1
  fi
}

# What the log says of a server that ended before the tests did.
report_end() {
  echo "mariadb.sh: the test server was no longer running; what its log says of the end:" >&2
  # A crash report names the statement it ran; the backtrace itself says little.
  grep -a -E 'got signal|Query \(|Connection ID|Status:|Server version|\[ERROR\]' "$DIR/server.log" | tail -n 20 >&2 || true
  echo "mariadb.sh: the first lines of its backtrace:" >&2
  grep -a -A 14 'Attempting backtrace' "$DIR/server.log" | tail -n 14 >&2 || true
}

running() { mariadb-admin --no-defaults --socket="$SOCK" -u"$USER_NAME" ping >/dev/null 2>&1; }

# A server that ended during the run is reported and started again on the same
# data and port, so the tests run once more can reach it (exit 3 says it was).
revive() {
  [ -f "$DIR/datadir" ] || return 0
  running && return 0
  report_end
  rm -f "$PIDFILE"
  echo "mariadb.sh: starting the test server again" >&2
  launch || return 1
  return 3
}

start() {
  if ! command -v mariadbd >/dev/null && [ ! -x /usr/sbin/mariadbd ]; then
    echo "mariadb.sh: mariadbd is not installed; the MariaDB tests will be skipped" >&2
    return 0
  fi
  # Its temporary tables and files stay apart from every other server's.
  mkdir -p "$DIR/tmp"
  # The data go to a memory file system where it has room: the tests' many CREATE
  # and ALTER TABLEs run there in a quarter of the time they take on a disk.
  local data="$DIR/data" free_kb
  free_kb="$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')" || free_kb=0
  if [ "${free_kb:-0}" -ge 2097152 ] && [ -w /dev/shm ]; then
    data="$(mktemp -d /dev/shm/tvlo-mariadb.XXXXXX)/data"
    echo "$data" >"$DIR/memory-datadir"
  fi
  # The account USER_NAME@localhost, authenticated by the socket, administers the server.
  TMPDIR="$DIR/tmp" mariadb-install-db --no-defaults --datadir="$data" --user="$USER_NAME" \
    --auth-root-authentication-method=socket --skip-test-db >"$DIR/install.log" 2>&1
  local port; port="$(find_free_port)"
  echo "$data" >"$DIR/datadir"
  echo "$port" >"$DIR/port"
  launch || return 1
  local password; password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
  mariadb --no-defaults --socket="$SOCK" -u"$USER_NAME" <<SQL
CREATE USER 'tvlo'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'tvlo'@'127.0.0.1';
FLUSH PRIVILEGES;
SQL
  {
    echo "TVLO_MARIADB_HOST=127.0.0.1"
    echo "TVLO_MARIADB_PORT=$port"
    echo "TVLO_MARIADB_USER=tvlo"
    echo "TVLO_MARIADB_PASSWORD=$password"
  } >>"$TVLO_SERVICES_DIR/env"
  echo "MariaDB test server on 127.0.0.1:$port"
}

stop() {
  if [ -f "$PIDFILE" ]; then
    # A server that ended before the tests did: its log says why.
    running || report_end
    mariadb-admin --no-defaults --socket="$SOCK" -u"$USER_NAME" shutdown >/dev/null 2>&1 || kill "$(cat "$PIDFILE")" 2>/dev/null || true
    for _ in $(seq 1 50); do [ -f "$PIDFILE" ] || break; sleep 0.2; done
  fi
  if [ -f "$DIR/memory-datadir" ]; then
    local data; data="$(cat "$DIR/memory-datadir")"
    case "$data" in /dev/shm/tvlo-mariadb.*/data) rm -rf "${data%/data}" ;; esac
    rm -f "$DIR/memory-datadir"
  fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  revive) revive ;;
  *) echo "usage: $0 start|stop|revive" >&2; exit 2 ;;
esac
