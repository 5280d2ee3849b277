#!/usr/bin/env bash
# A private CUPS server for the printing tests: configuration, spool and
# socket in $TVLO_SERVICES_DIR/cups, reached through its own socket only (no
# network port). Two raw queues with a file device: TvloA4 (A4 paper, the
# default) and TvloLabel (4 x 6 inch labels). Every job's document stays in the
# spool as received, where each test reads back its own jobs (by the CUPS user
# name it prints under). It runs as the user of the tests (root or not).
set -euo pipefail
: "${TVLO_SERVICES_DIR:?TVLO_SERVICES_DIR is not set}"
DIR="$TVLO_SERVICES_DIR/cups"
SOCK="$DIR/cups.sock"
PIDFILE="$DIR/cupsd.pid"

start() {
  if [ ! -x /usr/sbin/cupsd ] || ! command -v lpadmin >/dev/null; then
    echo "cups.sh: cupsd or lpadmin is not installed; the tests printing through CUPS will be skipped" >&2
    return 0
  fi
  mkdir -p "$DIR"/{conf,spool/tmp,cache,state,log}
  local user group
  user="$(id -un)"
  group="$(id -gn)"
  # cupsd never runs jobs as root: as root it hands them to "lp".
  if [ "$(id -u)" -eq 0 ]; then
    user=lp
    group=lp
    chown -R lp:lp "$DIR/spool" "$DIR/cache" "$DIR/state"
  fi
  chmod 0755 "$DIR" "$DIR/conf"
  cat >"$DIR/conf/cups-files.conf" <<EOF
User $user
Group $group
SystemGroup $(id -gn)
ServerRoot $DIR/conf
RequestRoot $DIR/spool
TempDir $DIR/spool/tmp
CacheDir $DIR/cache
StateDir $DIR/state
AccessLog $DIR/log/access_log
ErrorLog $DIR/log/error_log
PageLog $DIR/log/page_log
FileDevice Yes
Sandboxing Relaxed
EOF
  cat >"$DIR/conf/cupsd.conf" <<EOF
LogLevel warn
Listen $SOCK
Browsing No
WebInterface No
DefaultAuthType None
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
MaxJobsPerPrinter 0
MaxJobsPerUser 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  /usr/sbin/cupsd -f -c "$DIR/conf/cupsd.conf" -s "$DIR/conf/cups-files.conf" >"$DIR/log/cupsd.out" 2>&1 &
  echo $! >"$PIDFILE"
  export CUPS_SERVER="$SOCK"
  for _ in $(seq 1 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  if ! lpstat -r >/dev/null 2>&1; then
    echo "cups.sh: cupsd did not start; see $DIR/log" >&2
    cat "$DIR/log/cupsd.out" "$DIR/log/error_log" >&2 2>/dev/null || true
    return 1
  fi
  lpadmin -p TvloA4 -E -v file:///dev/null -m raw -o media-default=iso_a4_210x297mm \
    -D "Test A4 printer" >/dev/null 2>&1
  lpadmin -p TvloLabel -E -v file:///dev/null -m raw -o media-default=na_index-4x6_4x6in \
    -D "Test label printer" >/dev/null 2>&1
  lpadmin -d TvloA4 >/dev/null 2>&1
  {
    echo "CUPS_SERVER=$SOCK"
    echo "TVLO_CUPS_SPOOL=$DIR/spool"
  } >>"$TVLO_SERVICES_DIR/env"
  echo "CUPS test server on $SOCK (queues TvloA4, TvloLabel)"
}

stop() {
  [ -f "$PIDFILE" ] || return 0
  local pid; pid="$(cat "$PIDFILE")"
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  rm -f "$PIDFILE"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
