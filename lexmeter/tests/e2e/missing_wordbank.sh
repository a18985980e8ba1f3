#!/usr/bin/env bash
# Without Kestrum.dat the program says so while it plans the first page, and
# from then on the session cannot move on, not even after a restart.
. "$(dirname "$0")/lib.sh"
rm "$work/Kestrum.dat"

# Reads the next message box of the program and presses OK; prints its
# caption and text, one a line.
read_message_box() {
  ui_script <<SCRIPT | tr -d '\r'
msgbox --pid $pid --timeout 20000 --print caption
msgbox --pid $pid --print text
msgbox-press --pid $pid IDOK
SCRIPT
}

check "the first page reports the missing file"
pid=$(ui start "$program" Nokestrum)
mapfile -t box < <(read_message_box)
expect_eq "caption" "${box[0]:-}" "信息"
expect_eq "text" "${box[1]:-}" "系统文件出错！！！"
test_window=$(ui wait-window --pid "$pid" --title "$TEST_WINDOW_TITLE" --timeout 20000)

check "a complete page is not submitted"
wait_first_page || fail "the first page was never revealed"
answer_page KKKKKNNNNN
mapfile -t box < <(read_message_box)
expect_eq "text" "${box[1]:-}" "系统文件出错！！！"

check "nor after a restart"
ui click "$(control $RESTART_BUTTON)"
mapfile -t box < <(read_message_box)
expect_eq "text while planning" "${box[1]:-}" "系统文件出错！！！"
echo "click $(control $NEXT_BUTTON)" | ui_script
mapfile -t box < <(read_message_box)
expect_eq "text on the next page" "${box[1]:-}" "系统文件出错！！！"
expect_false "no prompt" ui wait-window --title 提示您 --timeout 2000

finish
