#!/usr/bin/env bash
# A private three-node MariaDB Galera cluster for the tests, beside the single
# server of mariadb.sh: each node's data, socket and log in its own folder,
# listening on free loopback ports only. Node 1 starts the cluster, nodes 2 and
# 3 join it by an rsync state transfer. As root the nodes run as "mysql" (the
# rsync daemon of the transfer drops to nobody, who cannot read root's files);
# otherwise as the user of the tests, who administers them through the sockets.
# Without galera the Galera tests are skipped, but under CI (TVLO_CI=1) the
# start fails.
set -euo pipefail
: "${TVLO_SERVICES_DIR:?TVLO_SERVICES_DIR is not set}"
DIR="$TVLO_SERVICES_DIR/galera"
PROVIDER=/usr/lib/galera/libgalera_smm.so
ADMIN="$(id -un)"
NODES=(1 2 3)

find_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

node_dir() { echo "$(cat "$DIR/root")/node$1"; }
admin() { local n="$1"; shift; mariadb --no-defaults --socket="$(node_dir "$n")/mariadb.sock" -u"$ADMIN" "$@"; }
running() { mariadb-admin --no-defaults --socket="$(node_dir "$1")/mariadb.sock" -u"$ADMIN" ping >/dev/null 2>&1; }

# The node's state as the cluster sees it ("Synced" once it has joined and caught up).
node_state() { admin "$1" -N -B -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | awk '{ print $2 }'; }

# Starts node n (node 1 with --wsrep-new-cluster when first) and waits until it is synced.
launch() {
  local n="$1" first="${2:-}" d run_as
  d="$(node_dir "$n")"
  run_as="$(cat "$DIR/run-as")"
  local as_user=(); if [ "$(id -u)" -eq 0 ]; then as_user=(--user="$run_as"); fi
  local gcomm="" i
  for i in "${NODES[@]}"; do gcomm+="${gcomm:+,}127.0.0.1:$(cat "$DIR/gcomm$i")"; done
  local new=(); if [ "$first" = first ]; then new=(--wsrep-new-cluster); fi
  /usr/sbin/mariadbd --no-defaults --datadir="$d/data" --socket="$d/mariadb.sock" --pid-file="$d/mariadb.pid" \
    --port="$(cat "$DIR/port$n")" --bind-address=127.0.0.1 "${as_user[@]}" --skip-name-resolve --tmpdir="$d/tmp" \
    --innodb-buffer-pool-size=64M --innodb-flush-log-at-trx-commit=0 --skip-log-bin \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --binlog-format=ROW --default-storage-engine=InnoDB --innodb-autoinc-lock-mode=2 \
    --wsrep-on=ON --wsrep-provider="$PROVIDER" --wsrep-cluster-name=tvlo_test \
    --wsrep-cluster-address="gcomm://$gcomm" --wsrep-node-name="node$n" --wsrep-node-address=127.0.0.1 \
    --wsrep-provider-options="base_port=$(cat "$DIR/gcomm$n");gmcast.listen_addr=tcp://127.0.0.1:$(cat "$DIR/gcomm$n");ist.recv_addr=127.0.0.1:$(cat "$DIR/ist$n");gcache.size=64M" \
    --wsrep-sync-wait=1 --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$(cat "$DIR/sst$n")" \
    "${new[@]}" >>"$d/server.log" 2>&1 &
  for _ in $(seq 1 300); do
    [ "$(node_state "$n")" = Synced ] && return 0
    sleep 0.2
  done
  echo "galera.sh: node $n did not join the cluster; see $d/server.log" >&2
  tail -n 40 "$d/server.log" >&2 || true
  return 1
}

stop_node() {
  local n="$1" d; d="$(node_dir "$n")"
  [ -f "$d/mariadb.pid" ] || return 0
  local pid; pid="$(cat "$d/mariadb.pid")"
  mariadb-admin --no-defaults --socket="$d/mariadb.sock" -u"$ADMIN" shutdown >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$d/mariadb.pid"
}

start() {
  if [ ! -x /usr/sbin/mariadbd ] || [ ! -f "$PROVIDER" ] || ! command -v rsync >/dev/null; then
    if [ "${TVLO_CI:-0}" = 1 ]; then
      echo "galera.sh: mariadbd, galera-4 ($PROVIDER) or rsync is missing; CI needs the Galera cluster" >&2
      return 1
    fi
    echo "galera.sh: mariadbd, galera-4 or rsync is not installed; the Galera tests will be skipped" >&2
    return 0
  fi
  mkdir -p "$DIR"
  local run_as="$ADMIN"; if [ "$(id -u)" -eq 0 ]; then run_as=mysql; fi
  echo "$run_as" >"$DIR/run-as"
  # The nodes' folders lie where their user can reach them: in memory where there is room.
  local base=/tmp free_kb
  free_kb="$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')" || free_kb=0
  if [ "${free_kb:-0}" -ge 3145728 ] && [ -w /dev/shm ]; then base=/dev/shm; fi
  local root; root="$(mktemp -d "$base/tvlo-galera.XXXXXX")"
  chmod 0755 "$root"
  echo "$root" >"$DIR/root"
  local n
  for n in "${NODES[@]}"; do
    # Each node's temporary tables and files stay apart from every other server's.
    mkdir -p "$root/node$n/data" "$root/node$n/tmp"
    if [ "$run_as" != "$ADMIN" ]; then chown "$run_as:" "$root/node$n/tmp"; fi
    for p in port gcomm ist sst; do find_free_port >"$DIR/$p$n"; done
  done
  TMPDIR="$root/node1/tmp" mariadb-install-db --no-defaults --datadir="$root/node1/data" --user="$run_as" \
    --auth-root-authentication-method=socket --skip-test-db >"$root/node1/install.log" 2>&1
  if [ "$run_as" != "$ADMIN" ]; then chown -R "$run_as:" "$root"/node*; fi
  launch 1 first || return 1
  local password; password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
  admin 1 <<SQL
CREATE USER 'tvlo'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'tvlo'@'127.0.0.1';
SQL
  launch 2 || return 1
  launch 3 || return 1
  {
    echo "TVLO_GALERA_HOST=127.0.0.1"
    echo "TVLO_GALERA_PORT=$(cat "$DIR/port1")"
    echo "TVLO_GALERA_PORT2=$(cat "$DIR/port2")"
    echo "TVLO_GALERA_PORT3=$(cat "$DIR/port3")"
    echo "TVLO_GALERA_USER=tvlo"
    echo "TVLO_GALERA_PASSWORD=$password"
    echo "TVLO_GALERA_CONTROL=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/galera.sh"
  } >>"$TVLO_SERVICES_DIR/env"
  echo "Galera test cluster on 127.0.0.1:$(cat "$DIR/port1"),$(cat "$DIR/port2"),$(cat "$DIR/port3")"
}

stop() {
  [ -f "$DIR/root" ] || return 0
  local n root; root="$(cat "$DIR/root")"
  # The joiners leave first, so node 1 ends as the last member.
  for n in 3 2 1; do stop_node "$n"; done
  case "$root" in /dev/shm/tvlo-galera.* | /tmp/tvlo-galera.*) rm -rf "$root" ;; esac
  rm -f "$DIR/root"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  # One node stopped and started again (it rejoins the running cluster), for the tests of a node lost mid-work.
  stop-node) stop_node "${2:?node}" ;;
  start-node) launch "${2:?node}" ;;
  *) echo "usage: $0 start|stop|stop-node N|start-node N" >&2; exit 2 ;;
esac
