#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# With --sanitize (or TVLO_SANITIZE=1): the same in build-asan/, built with
# AddressSanitizer and UBSan, leaving out the tests of tests/sanitizer-known.txt;
# --sanitize --known runs only those (to see which fixes are in).
# Other arguments go to ctest.
only_known=0
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) export TVLO_SANITIZE=1 ;;
    --known) only_known=1 ;;
    *) break ;;
  esac
  shift
done
if [ "$only_known" = 1 ] && [ "${TVLO_SANITIZE:-0}" != 1 ]; then echo "--known goes with --sanitize" >&2; exit 2; fi
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
fetch_jet_samples || { echo "The set-up stops: the sample Access files of the tests could not be fetched." >&2; exit 1; }
# No source file includes a header of a higher folder, no engine a window header.
python3 "$ROOT/scripts/check-layers.py" "$ROOT"
if [ "$SANITIZE" = 1 ]; then run_name="Sanitizer run"; else run_name="Plain run"; fi
build_start=$SECONDS
build_all
echo "$run_name: build took $((SECONDS - build_start)) s"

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
# ctest starts the longest tests first once it knows their times: a first
# sanitizer run takes them from the plain run of build/, which has the same tests.
costs=Testing/Temporary/CTestCostData.txt
if [ "$SANITIZE" = 1 ] && [ ! -s "$costs" ] && [ -s "$ROOT/build/$costs" ]; then
  mkdir -p Testing/Temporary && cp "$ROOT/build/$costs" "$costs"
fi
# Several tests start programs and servers of their own: eight at a time at most.
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
select=()
if [ "$SANITIZE" = 1 ]; then
  sanitizer_env
  # The known sanitizer failures, one test name a line, each left out by its exact name
  # (a value-parameterized test also with the "# GetParam() = ..." that ctest adds to it).
  known=()
  while read -r name; do
    name="${name%%#*}"; name="$(echo "$name" | xargs)"
    if [ -n "$name" ]; then known+=("$(sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$name")"); fi
  done <"$ROOT/tests/sanitizer-known.txt"
  pattern="^($(IFS='|'; echo "${known[*]}"))( +#.*)?\$"
  if [ "$only_known" = 1 ]; then
    [ ${#known[@]} -gt 0 ] || { echo "tests/sanitizer-known.txt lists no test"; exit 0; }
    echo "Only the known sanitizer failures (tests/sanitizer-known.txt): ${#known[@]} tests"
    select=(-R "$pattern")
  elif [ ${#known[@]} -gt 0 ]; then
    echo "Left out of the sanitizer run (tests/sanitizer-known.txt): ${#known[@]} tests"
    select=(-E "$pattern")
  fi
fi
# The output of each failed test is printed again at the end, where a short
# view of the log still shows it.
junit="$(mktemp /tmp/tvlo-ctest.XXXXXX.xml)"
rc=0
tests_start=$SECONDS
ctest --output-on-failure --output-junit "$junit" -j "$jobs" "${select[@]}" "$@" || rc=$?
if [ "$rc" != 0 ]; then
  python3 "$ROOT/scripts/failed-tests.py" "$junit" || true
  # A few tests that failed under the load of the whole run are run once more
  # on their own; one that fails again fails the run. Those that pass the second
  # time are named, with their first output above.
  failed=$(python3 "$ROOT/scripts/failed-tests.py" --names "$junit" | wc -l)
  # A service that ended during the run (a server crash is reported by its
  # script) is started again, and every test that failed is run once more.
  most=10 rerun_jobs=2
  for s in "$ROOT"/scripts/services.d/*.sh; do
    grep -q '^  revive)' "$s" || continue
    bash "$s" revive; status=$?
    if [ "$status" = 3 ]; then
      echo "==== $(basename "$s" .sh): the service ended during the run and was started again (its report is above)"
      most=1000 rerun_jobs=$jobs
    fi
  done
  if [ "$failed" -gt 0 ] && [ "$failed" -le "$most" ] && echo "Running the $failed failed tests once more, on their own:" &&
    ctest --rerun-failed --output-on-failure -j "$rerun_jobs"; then
    echo "==== Passed only when run again (their first failure is printed above):"
    python3 "$ROOT/scripts/failed-tests.py" --names "$junit" || true
    rc=0
  fi
fi
rm -f "$junit"
echo "$run_name: tests took $((SECONDS - tests_start)) s"
exit "$rc"
