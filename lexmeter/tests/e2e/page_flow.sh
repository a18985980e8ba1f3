#!/usr/bin/env bash
# A whole session as a user takes it: the first page revealed, an incomplete
# page refused, an answer changed, twenty pages with the milestone messages
# after pages 5, 10, 15 and 20, the leaderboard offer taking a name into
# phb.txt, and the leaderboard and help windows opened from their buttons.
. "$(dirname "$0")/lib.sh"
start_program Nokestrum

# The captions of the twenty answer buttons, one a line.
button_captions() {
  for button in $(seq 1 20); do
    echo "b = find-control --parent $test_window --id $((ANSWER_BUTTON + button))"
    echo "text \${b}"
  done | ui_script
}

check "the first page shows ten words"
wait_first_page || fail "the first page was never revealed"
first_words=$(page_words)
expect_eq "number of words" "$(grep -c '^[a-z][a-z-]*$' <<<"$first_words")" 10

check "a page with a row unanswered stays"
{ answer_lines KKKKKKKKK-; echo "click $(control $NEXT_BUTTON)"; } | ui_script
read_prompt
expect_eq "prompt line 1" "${prompt[0]:-}" "请先选择完所有的词汇"
expect_eq "prompt line 2" "${prompt[1]-missing}" ""
expect_eq "words after the prompt" "$(page_words)" "$first_words"
mapfile -t captions < <(button_captions)
expect_eq "answered row 1, left" "${captions[0]}" ""
expect_eq "answered row 1, right" "${captions[1]}" "不认识"
expect_eq "open row 10, left" "${captions[18]}" "认识"
expect_eq "open row 10, right" "${captions[19]}" "不认识"

check "an answer can be changed"
ui click "$(control $((ANSWER_BUTTON + 2)))"
mapfile -t captions < <(button_captions)
expect_eq "changed row 1, left" "${captions[0]}" "认识"
expect_eq "changed row 1, right" "${captions[1]}" ""

check "twenty pages"
answer_lines ---------K | ui_script
echo "click $(control $NEXT_BUTTON)" | ui_script
number_label=$(ui find-control --hidden --parent "$test_window" --id $NUMBER_LABEL)
declare -A milestone_line1=(
  [5]="获得一个很粗糙的估计量为：" [10]="获得一个大概的估计量为：" [15]="获得一个较为合适的估计量为：" [20]="获得一个合适的估计量为：")
declare -A milestone_line2=(
  [5]="您可以继续测试以获得较为精确估计" [10]="您可以继续测试以获得较为精确估计" [15]="" [20]="您可以停止测试了")
patterns=(KKKKKKKNNN KKKKKNNNNN KKKKKKKKNN KNKNKNKNKN)
for page in $(seq 2 20); do
  answer_page "${patterns[page % 4]}"
  if [ "$page" -eq 4 ]; then
    expect_false "no prompt after page 4" ui wait-window --title 提示您 --timeout 3000
  fi
  [ $((page % 5)) -eq 0 ] || continue
  read_prompt
  line1=${prompt[0]:-}
  expect_match "page $page prompt line 1" "$line1" "^${milestone_line1[$page]}[0-9]+$"
  expect_eq "page $page prompt line 2" "${prompt[1]-missing}" "${milestone_line2[$page]}"
  estimate=${line1#"${milestone_line1[$page]}"}
  ui wait-text --timeout 5000 "$number_label" "$estimate" >/dev/null ||
    fail "page $page: the number label never showed $estimate"
done

check "the offer after page 20 takes a name"
# Typed in ASCII: Wine garbles double-byte characters typed into the edit box.
name="Tester 1"
mapfile -t offer < <(ui_script <<SCRIPT
dialog = wait-window --title 加入排行榜 --timeout 20000
estimate = find-control --parent \${dialog} --id $ADD_ESTIMATE
text \${estimate}
edit = find-control --parent \${dialog} --id $ADD_NAME
text \${edit}
type \${edit} "$name"
ok = find-control --parent \${dialog} --id $ADD_OK
click \${ok}
msgbox --pid $pid --print caption
msgbox --pid $pid --print text
msgbox-press --pid $pid IDOK
SCRIPT
)
expect_eq "estimate offered" "${offer[0]:-}" "$estimate"
expect_eq "name offered first" "${offer[1]-missing}" ""
expect_eq "reminder caption" "${offer[2]:-}" "信息"
expect_eq "reminder" "${offer[3]:-}" "注意：如果您还想要更加准确的值，可以继续测试！"

# Prints the champion's name and score and the second name, then closes the
# leaderboard window.
read_leaderboard() {
  ui_script <<SCRIPT
board = wait-window --title 最新排行榜 --timeout 20000
n1 = find-control --parent \${board} --id $((BOARD_LABEL + 1))
s1 = find-control --parent \${board} --id $((BOARD_LABEL + 12))
n2 = find-control --parent \${board} --id $((BOARD_LABEL + 2))
text \${n1}
text \${s1}
text \${n2}
close \${board}
SCRIPT
}
mapfile -t board < <(read_leaderboard)
expect_eq "champion's name" "${board[0]:-}" "$name"
expect_eq "champion's score" "${board[1]:-}" "$estimate"
expect_eq "second place" "${board[2]-missing}" ""
expect_eq "phb.txt" "$(od -An -tx1 "$work/phb.txt")" \
  "$(printf '%s\r\n%s\r\n' "$(gbk "$name")" "$estimate" | od -An -tx1)"

check "the leaderboard button shows the entry"
ui click "$(control $LEADERBOARD_BUTTON)"
mapfile -t board < <(read_leaderboard)
expect_eq "champion's name" "${board[0]:-}" "$name"
expect_eq "champion's score" "${board[1]:-}" "$estimate"

check "the help button opens the information window on its product page"
ui click "$(control $HELP_BUTTON)"
mapfile -t info < <(tr -d '\r' < <(ui_script <<SCRIPT
info = wait-window --title 信息 --timeout 20000
products = find-control --parent \${info} --id 423
text \${products}
close \${info}
SCRIPT
))
expect_eq "first line of the page" "${info[0]:-}" "****************************************"
expect_eq "title of the page" "${info[1]:-}" "            系列产品"

finish
