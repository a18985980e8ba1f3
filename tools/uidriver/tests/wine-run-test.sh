#!/usr/bin/env bash
# Checks cmake/wine-run and cmake/wine-scenario with the probe program.
#   wine-run-test.sh CMAKE_DIR PROBE_EXE
set -uo pipefail
runner=$1/wine-run
scenario=$1/wine-scenario
probe=$2
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# expect_run NAME WANT_STATUS WANT_STDOUT WANT_STDERR_PATTERN COMMAND...
# An empty pattern means stderr must be empty.
expect_run() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4 out err status
  shift 4
  err=$(mktemp)
  out=$("$@" 2>"$err")
  status=$?
  [ "$status" -eq "$want_status" ] || fail "$name: status $status, expected $want_status"
  [ "$out" = "$want_out" ] || fail "$name: stdout '$out', expected '$want_out'"
  if [ -z "$want_err" ]; then
    [ ! -s "$err" ] || fail "$name: unexpected stderr: $(cat "$err")"
  else
    grep -q -- "$want_err" "$err" || fail "$name: stderr lacks '$want_err': $(cat "$err")"
  fi
  rm -f "$err"
}

echo "== exit codes and output pass through"
expect_run "exit 0" 0 "" "" "$runner" "$probe" exit 0
expect_run "exit 3" 3 "" "" "$runner" "$probe" exit 3
expect_run "print" 0 "to stdout" "^to stderr$" "$runner" "$probe" print "to stdout" "to stderr"

echo "== the time limit ends the program and says what it waited for"
started=$(date +%s)
expect_run "timeout" 124 "" "timed out after 5 s waiting for $probe to exit" \
  env LEX_WINE_TIMEOUT=5 "$runner" "$probe" sleep 120
[ $(( $(date +%s) - started )) -lt 60 ] || fail "timeout: took $(( $(date +%s) - started )) s"

echo "== a process left behind neither holds the caller's pipe nor survives"
# The command substitution reads a pipe; a holder that kept it would make
# this wait until the outer time limit.
out=$(timeout 120 "$runner" "$probe" linger)
status=$?
[ "$status" -eq 0 ] || fail "linger: status $status"
[ "$out" = "holder started" ] || fail "linger: stdout '$out'"
expect_run "holder ended after the run" 1 "" "" "$runner" "$probe" held

echo "== a scenario keeps programs alive between steps and ends them afterwards"
expect_run "scenario" 0 "holder started" "" "$scenario" bash -c \
  '"$LEX_WINE_RUN" "$1" linger && "$LEX_WINE_RUN" "$1" held' scenario "$probe"
expect_run "holder ended after the scenario" 1 "" "" "$runner" "$probe" held
expect_run "scenario status" 7 "" "" "$scenario" bash -c 'exit 7'

echo "== fresh prefixes are thrown away"
expect_run "mark in a fresh copy" 0 "" "" env LEX_WINE_FRESH=1 "$runner" "$probe" mark 'C:\fresh-mark'
expect_run "mark absent from the shared prefix" 1 "" "" "$runner" "$probe" exists 'C:\fresh-mark'
expect_run "fresh scenario" 0 "" "" "$scenario" --fresh bash -c \
  '"$LEX_WINE_RUN" "$1" mark "C:\\scenario-mark" && [ -f "$WINEPREFIX/drive_c/scenario-mark" ]' scenario "$probe"
expect_run "scenario mark absent from the shared prefix" 1 "" "" "$runner" "$probe" exists 'C:\scenario-mark'

echo "== fresh runs go on side by side"
# The first, once running, waits for a file that only the second makes: a
# fresh run that kept the shared prefix's lock would hold the second up until
# the first gave up.
flag=$(mktemp -u) started=$(mktemp -u)
"$scenario" --fresh bash -c 'touch "$2"; for _ in $(seq 600); do [ -f "$1" ] && exit 0; sleep 0.1; done; exit 1' \
  first "$flag" "$started" >/dev/null 2>&1 &
first=$!
for _ in $(seq 1200); do
  [ -f "$started" ] && break
  sleep 0.1
done
[ -f "$started" ] || fail "the first fresh scenario did not start"
expect_run "second fresh scenario" 0 "" "" "$scenario" --fresh bash -c 'touch "$1"' second "$flag"
wait "$first" || fail "the first fresh scenario never saw the second one's file"
rm -f "$flag" "$started"

[ "$failures" -eq 0 ] && echo "all passed"
[ "$failures" -eq 0 ]
