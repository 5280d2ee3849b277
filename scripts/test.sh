#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
# No source file includes a header of a higher folder, no engine a window header.
python3 "$ROOT/scripts/check-layers.py" "$ROOT"
build_all

# Services the tests need (database server, mail server ...), each started by
# scripts/services.d/NAME.sh start and stopped again on exit.
export TVLO_SERVICES_DIR="$(mktemp -d /tmp/tvlo-services.XXXXXX)"
stop_services() {
  for s in "$ROOT"/scripts/services.d/*.sh; do [ -e "$s" ] && bash "$s" stop || true; done
  rm -rf "$TVLO_SERVICES_DIR"
}
trap stop_services EXIT
for s in "$ROOT"/scripts/services.d/*.sh; do
  [ -e "$s" ] || continue
  bash "$s" start
  [ -f "$TVLO_SERVICES_DIR/env" ] && set -a && source "$TVLO_SERVICES_DIR/env" && set +a
done

cd "$BUILD"
# Several tests start programs and servers of their own: eight at a time at most.
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
ctest --output-on-failure -j "$jobs" "$@"
