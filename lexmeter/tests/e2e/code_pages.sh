#!/usr/bin/env bash
# The program under the code pages of an English (1252), a Traditional
# Chinese (950) and a UTF-8 (65001) Windows, installed in a folder with a
# Chinese name: its captions, the leaderboard that phb.txt holds, the
# milestone prompt after five pages and its message box read right, read
# back as the windows hold them (UTF-16). The driver's patterns are ASCII
# here, since its Chinese arguments do not survive these code pages; for the
# same reason the program is started by Wine itself, which hands the folder
# over in UTF-16, and waited for as a job.
. "$(dirname "$0")/lib.sh"

folder=$work/词汇测验
mkdir "$folder"
cp -a "$dist/." "$folder/"
program=$folder/lexmeter.exe
printf '%s\r\n%s\r\n' "$(gbk 张三)" 9000 >"$folder/phb.txt"
phb_before=$(od -An -tx1 "$folder/phb.txt")
readonly TITLE_PATTERN='(Tarnvik*)Lexigage----*1.02'

# Starts the program in the background; sets job.
start_in_folder() {
  "$LEX_WINE_RUN" "$program" Nokestrum >>"$work/program.log" 2>&1 &
  job=$!
}

# The texts of the windows, one a line: wide_texts HWND...
wide_texts() {
  local window
  for window in "$@"; do
    echo "wide-text $window"
  done | ui_script | tr -d '\r'
}

# The visible window of the program whose wide caption is TEXT.
window_captioned() {
  local attempt window
  for attempt in $(seq 1 20); do
    for window in $(ui list | awk '$2 == "LexForm" && $4 == "visible" { print $1 }'); do
      [ "$(wide_texts "$window")" = "$1" ] && { echo "$window"; return 0; }
    done
    sleep 0.5
  done
  return 1
}

# Waits until row 10 shows its word and both its buttons their captions:
# then every row takes an answer.
wait_page_ready() {
  local attempt texts
  for attempt in $(seq 1 40); do
    mapfile -t texts < <(wide_texts "$(control $((WORD_LABEL + 10)))" "$(control $((ANSWER_BUTTON + 19)))" \
      "$(control $((ANSWER_BUTTON + 20)))")
    [ "${texts[0]:-}" != "$UNREVEALED_WORD" ] && [ -n "${texts[1]:-}" ] && [ -n "${texts[2]:-}" ] && return 0
  done
  return 1
}

# Answers a page with "认识" on every row and presses "继续下一页".
answer_all_known() {
  local row
  {
    for row in $(seq 1 10); do
      echo "b = find-control --parent $test_window --id $((ANSWER_BUTTON + 2 * row - 1))"
      echo "click \${b}"
    done
    echo "click $(control $NEXT_BUTTON)"
  } | ui_script
}

for locale in C.UTF-8 zh_TW.UTF-8 hi_IN.UTF-8; do
  export LANG=$locale
  check "$locale: the test window's caption"
  start_in_folder
  test_window=$(ui wait-window --title "$TITLE_PATTERN" --timeout 60000)
  expect_eq "$locale caption" "$(wide_texts "$test_window")" "$TEST_WINDOW_TITLE"
  # Read in the system's code page, the caption is not GBK here.
  ansi_title=$("$LEX_WINE_RUN" "$uidriver" text "$test_window" | tr -d '\r')
  expect_false "$locale: code page 936 in force" [ "$ansi_title" = "$(gbk "$TEST_WINDOW_TITLE")" ]

  check "$locale: the leaderboard from phb.txt"
  ui click "$(control $LEADERBOARD_BUTTON)"
  board=$(window_captioned 最新排行榜) || fail "$locale: no leaderboard window"
  mapfile -t entry < <(wide_texts "$(ui find-control --parent "$board" --id $((BOARD_LABEL + 1)))" \
    "$(ui find-control --parent "$board" --id $((BOARD_LABEL + 12)))")
  expect_eq "$locale champion" "${entry[0]:-} ${entry[1]:-}" "张三 9000"
  ui close "$board"
  wait_state "$board" hidden || fail "$locale: the leaderboard did not close"

  check "$locale: the milestone prompt after five pages"
  for page in 1 2 3 4 5; do
    wait_page_ready || fail "$locale: page $page was never ready"
    answer_all_known
  done
  if prompt_window=$(window_captioned 提示您); then
    mapfile -t prompt < <(wide_texts "$(ui find-control --parent "$prompt_window" --id $PROMPT_LINE1)" \
      "$(ui find-control --parent "$prompt_window" --id $PROMPT_LINE2)")
    expect_match "$locale prompt line 1" "${prompt[0]:-}" "^获得一个很粗糙的估计量为：[0-9]+$"
    expect_eq "$locale prompt line 2" "${prompt[1]-missing}" "您可以继续测试以获得较为精确估计"
    ui click "$(ui find-control --parent "$prompt_window" --id $PROMPT_OK)"
  else
    fail "$locale: no milestone prompt"
  fi
  ui click "$(control $QUIT_BUTTON)"
  wait "$job"
  expect_eq "$locale exit code" "$?" 0
done
export LANG=C.UTF-8

check "the message box of a missing word bank, under code page 1252"
mv "$folder/Kestrum.dat" "$folder/Kestrum.off"
start_in_folder
box=$(ui_script <<SCRIPT | tr -d '\r'
window = msgbox --timeout 20000 --print window
text = find-control --parent \${window} --id 65535
wide-text \${window}
wide-text \${text}
msgbox-press --window \${window} IDOK
SCRIPT
)
expect_eq "caption and text" "$box" $'信息\n系统文件出错！！！'
test_window=$(ui wait-window --title "$TITLE_PATTERN" --timeout 20000)
ui click "$(control $QUIT_BUTTON)"
wait "$job"
mv "$folder/Kestrum.off" "$folder/Kestrum.dat"

check "phb.txt keeps its bytes"
expect_eq "phb.txt" "$(od -An -tx1 "$folder/phb.txt")" "$phb_before"

finish
