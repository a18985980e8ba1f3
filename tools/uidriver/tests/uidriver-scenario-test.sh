#!/usr/bin/env bash
# The driver's command line driving tests/TargetProgram.cpp, as the end-to-end
# scenarios will: single commands and a script. Runs inside cmake/wine-scenario.
#   uidriver-scenario-test.sh UIDRIVER_EXE TARGET_EXE
set -uo pipefail
uidriver=$1
target=$2
failures=0
work=$(mktemp -d "$LEX_WINE_STATE/uidriver-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

ui() { "$LEX_WINE_RUN" "$uidriver" "$@"; }
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

expect_eq() {
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

echo "== single commands"
pid=$(ui start "$target" "预设")
[[ "$pid" =~ ^[0-9]+$ ]] || fail "start printed '$pid'"
win=$(ui wait-window --pid "$pid" --class UiDriverTarget)
[[ "$win" =~ ^0x[0-9A-F]+$ ]] || fail "wait-window printed '$win'"
expect_eq "title in UTF-8" "$(ui --utf8 text "$win")" "界面驱动测试"
expect_eq "title as GBK bytes" "$(ui text "$win")" "$(gbk 界面驱动测试)"
edit=$(ui find-control --parent "$win" --class Edit)
expect_eq "edit text from the start argument" "$(ui --utf8 text "$edit")" "预设"
ui --utf8 list --parent "$win" >"$work/list"
grep -q "^$edit Edit id=101 visible enabled \"预设\"$" "$work/list" || fail "list: $(cat "$work/list")"
grep -q ' id=104 visible disabled "不可用"$' "$work/list" || fail "list: $(cat "$work/list")"

show=$(ui find-control --parent "$win" --text 显示)
ui click "$show"
ui --utf8 msgbox --pid "$pid" >"$work/box"
grep -q '^caption: 信息$' "$work/box" || fail "msgbox: $(cat "$work/box")"
grep -q '^text: 预设$' "$work/box" || fail "msgbox: $(cat "$work/box")"
grep -q '^buttons: IDOK=".*" IDCANCEL=".*"$' "$work/box" || fail "msgbox: $(cat "$work/box")"
ui screenshot "$work/screen.png" || fail "screenshot"
expect_eq "screenshot size" "$(identify -format '%w %h' "$work/screen.png" 2>&1)" "1024 768"
ui msgbox-press --pid "$pid" IDCANCEL || fail "msgbox-press"
result=$(ui find-control --parent "$win" --id 103)
ui --utf8 wait-text "$result" "结果 2" || fail "wait-text after IDCANCEL"

echo "== failures say what and exit non-zero"
ui --utf8 wait-window --title "没有这个窗口" --timeout 300 >"$work/out" 2>"$work/err"
expect_eq "timeout status" "$?" 1
expect_eq "timeout message" "$(cat "$work/err")" \
  'uidriver: timed out after 300 ms waiting for a window with class "*" and title "没有这个窗口"'
ui frobnicate 2>/dev/null
expect_eq "unknown command status" "$?" 2
disabled=$(ui find-control --parent "$win" --id 104)
ui click "$disabled" 2>/dev/null
expect_eq "click on a disabled button" "$?" 1
ui close "$win"
ui wait-gone "$win" || fail "wait-gone"

echo "== a script"
cat >"$work/script" <<SCRIPT
# UTF-8, like this file
pid = start "$target" 预设
win = wait-window --pid \${pid} --class UiDriverTarget
edit = find-control --parent \${win} --id 101
type \${edit} "词汇 "
text \${edit}
click \${no_such_variable}
SCRIPT
ui script "$work/script" >"$work/out" 2>"$work/err"
expect_eq "script with an unknown variable" "$?" 2
grep -q "line 7: unknown variable" "$work/err" || fail "script error: $(cat "$work/err")"
ui close "$(ui wait-window --class UiDriverTarget)"

cat >"$work/script" <<SCRIPT
pid = start "$target" 预设
win = wait-window --pid \${pid} --class UiDriverTarget
edit = find-control --parent \${win} --id 101
show = find-control --parent \${win} --class Button --text "显示"
result = find-control --parent \${win} --id 103
type \${edit} "词汇 "
text \${edit}
click \${show}
msgbox --pid \${pid} --print caption
msgbox --pid \${pid} --print text
msgbox-press --pid \${pid} IDOK
wait-text \${result} "结果 1"
text \${result}
close \${win}
wait-exit \${pid}
SCRIPT
expect_eq "script output" "$(ui --utf8 script "$work/script")" "词汇 预设
信息
词汇 预设
结果 1
3"

[ "$failures" -eq 0 ] && echo "all passed"
[ "$failures" -eq 0 ]
