#!/usr/bin/env bash
# The leaderboard loaded from phb.txt at start-up, and a restart in the middle
# of a session: the chart is cleared, a first page is planned and revealed
# (a row takes no answer before it shows its word) and the page count starts
# again.
. "$(dirname "$0")/lib.sh"
printf '%s\r\n%s\r\n%s\r\n%s\r\n' "$(gbk 张三)" 9000 "$(gbk 李四)" 5000 >"$work/phb.txt"
start_program Nokestrum

check "the leaderboard window shows what phb.txt holds"
ui click "$(control $LEADERBOARD_BUTTON)"
mapfile -t board < <(window_texts 最新排行榜 $((BOARD_LABEL + 11)) \
  $((BOARD_LABEL + 1)) $((BOARD_LABEL + 12)) $((BOARD_LABEL + 2)) $((BOARD_LABEL + 13)) \
  $((BOARD_LABEL + 3)) $((BOARD_LABEL + 14)))
expect_eq "champion's caption" "${board[0]:-}" "我是冠军"
expect_eq "champion" "${board[1]:-} ${board[2]:-}" "张三 9000"
expect_eq "second" "${board[3]:-} ${board[4]:-}" "李四 5000"
expect_eq "third, empty" "${board[5]-missing}|${board[6]-missing}" "|"
close_window 最新排行榜

check "a restart after two pages clears the chart"
answer_page KKKKKKKNNN
answer_page KKKKKNNNNN
number_label=$(ui find-control --hidden --parent "$test_window" --id $NUMBER_LABEL)
expect_true "an estimate shown after two pages" wait_visible "$number_label"
# The third page answered in full: each row keeps its mark after the restart
# until the new page's reveal reaches it.
answer_lines NNNNNNNNNN | ui_script

check "a row clicked before the reveal reaches it takes no answer"
# Both clicks are queued at once, ahead of the reveal's first tick.
{
  echo "click $(control $RESTART_BUTTON)"
  echo "click $(control $((ANSWER_BUTTON + 19)))"
} | ui_script
{ answer_lines KKKKKKKKK-; echo "click $(control $NEXT_BUTTON)"; } | ui_script
read_prompt
expect_eq "prompt line 1" "${prompt[0]:-}" "请先选择完所有的词汇"
expect_match "number label after the restart" "$(ui describe "$number_label")" " hidden "

check "the page count starts again: the first milestone comes after five more pages"
{ answer_lines ---------K; echo "click $(control $NEXT_BUTTON)"; } | ui_script
for page in 2 3 4 5; do
  answer_page KKKKKKKNNN
done
read_prompt
expect_match "prompt after five pages" "${prompt[0]:-}" "^获得一个很粗糙的估计量为：[0-9]+$"

finish
