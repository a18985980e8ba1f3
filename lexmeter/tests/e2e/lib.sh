# What the test program's end-to-end scenarios share. Each scenario is a bash
# script run inside cmake/wine-scenario, as
#   SCENARIO.sh UIDRIVER_EXE DIST_DIR
# It works on its own copy of the dist folder and drives the program from
# outside with the UI driver, as a user would. It ends with the status of its
# checks: 0 when every one passed.
set -uo pipefail

uidriver=$1
dist=$2
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
failures=0
checks=0

# A clean copy of the program as it is shipped.
work=$(mktemp -d "$LEX_WINE_STATE/lexmeter-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -a "$dist/." "$work/"
program=$work/lexmeter.exe

. "$here/windows.sh"

ui() { "$LEX_WINE_RUN" "$uidriver" --utf8 "$@"; }

gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Names the next group of checks in the log.
check() {
  echo "-- $1"
}

expect_eq() {
  checks=$((checks + 1))
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

expect_match() {
  checks=$((checks + 1))
  [[ "$2" =~ $3 ]] || fail "$1: '$2' does not match /$3/"
}

# expect_true NAME COMMAND...: the command succeeds.
expect_true() {
  local name=$1
  shift
  checks=$((checks + 1))
  "$@" || fail "$name"
}

# expect_false NAME COMMAND...: the command fails.
expect_false() {
  local name=$1
  shift
  checks=$((checks + 1))
  ! "$@" || fail "$name"
}

finish() {
  echo "$((checks - failures)) passed, $failures failed"
  [ "$failures" -eq 0 ]
  exit
}

# Runs the UI driver on a script read from standard input.
ui_script() {
  local file
  file=$(mktemp "$work/script.XXXXXX")
  cat >"$file"
  ui script "$file"
}

# start_program [ARGS...]: starts the copy; sets pid and test_window.
start_program() {
  pid=$(ui start "$program" "$@")
  test_window=$(ui wait-window --pid "$pid" --title "$TEST_WINDOW_TITLE" --timeout 60000)
}

# The script lines that answer one page: PATTERN has one letter a row, K for
# "认识", N for "不认识", - to leave the row. A row takes an answer only once it
# shows the new page: both its buttons have their captions back (the one
# pressed on the page before had lost it). So every row of the page before
# must have been answered, or the page waited for (wait_first_page).
answer_lines() {
  local pattern=$1 row button
  for row in $(seq 1 10); do
    case ${pattern:row-1:1} in
      K) button=$((2 * row - 1)) ;;
      N) button=$((2 * row)) ;;
      *) continue ;;
    esac
    echo "known = find-control --parent $test_window --id $((ANSWER_BUTTON + 2 * row - 1))"
    echo "unknown = find-control --parent $test_window --id $((ANSWER_BUTTON + 2 * row))"
    echo "wait-text --timeout 20000 \${known} 认识"
    echo "wait-text --timeout 20000 \${unknown} 不认识"
    echo "b = find-control --parent $test_window --id $((ANSWER_BUTTON + button))"
    echo "click \${b}"
  done
}

# The ten words of the page on show, one a line.
page_words() {
  local row
  for row in $(seq 1 10); do
    echo "w = find-control --parent $test_window --id $((WORD_LABEL + row))"
    echo "text \${w}"
  done | ui_script | tr -d '\r'
}

# Waits until every row of the first page shows its word.
wait_first_page() {
  local attempt
  for attempt in $(seq 1 20); do
    page_words | grep -qF "$UNREVEALED_WORD" || return 0
  done
  return 1
}

# Answers one page and presses "继续下一页".
answer_page() {
  { answer_lines "$1"; echo "click $(control $NEXT_BUTTON)"; } | ui_script
}

# wait_state HWND STATE: waits up to about 20 s for the window to be
# "visible" or "hidden"; false if it never is.
wait_state() {
  local attempt
  for attempt in $(seq 1 40); do
    [[ "$(ui describe "$1")" == *" $2 "* ]] && return 0
    sleep 0.5
  done
  return 1
}

wait_visible() { wait_state "$1" visible; }

# The handle of a control of the test window.
control() { ui find-control --parent "$test_window" --id "$1"; }

# window_texts TITLE ID...: waits for the top-level window TITLE and prints
# the texts of its controls with the given IDs, one a line.
window_texts() {
  local title=$1 id
  shift
  {
    echo "window = wait-window --title \"$title\" --timeout 20000"
    for id in "$@"; do
      echo "c = find-control --parent \${window} --id $id"
      echo "text \${c}"
    done
  } | ui_script | tr -d '\r'
}

# Closes the top-level window TITLE with its close box, and waits until it
# has gone, so that the windows it held disabled take clicks again.
close_window() {
  local window
  window=$(ui wait-window --title "$1" --timeout 20000)
  ui close "$window"
  wait_state "$window" hidden || fail "the window $1 did not close"
}

# Waits for the prompt window, reads its two lines into the array prompt and
# closes it with its button.
read_prompt() {
  mapfile -t prompt < <(ui_script <<SCRIPT | tr -d '\r'
prompt = wait-window --title 提示您 --timeout 20000
line1 = find-control --parent \${prompt} --id $PROMPT_LINE1
line2 = find-control --parent \${prompt} --id $PROMPT_LINE2
text \${line1}
text \${line2}
ok = find-control --parent \${prompt} --id $PROMPT_OK
click \${ok}
SCRIPT
)
  wait_state "$(ui wait-window --hidden --title 提示您)" hidden || fail "the prompt did not close"
}
