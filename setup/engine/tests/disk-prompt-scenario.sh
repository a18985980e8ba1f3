#!/usr/bin/env bash
# The next-disk question under Wine, driven as a user drives it:
#   wine-scenario --fresh bash disk-prompt-scenario.sh UIDRIVER PROBE SETUPFOLDER SPANNING CASE
# PROBE copies the file that runs from slice 1 into slice 2 out of a copy of
# SETUPFOLDER that lacks SETUP.2; SPANNING is that file's source.
# CASE newshell: a wrong folder keeps the question open and names the file,
#   Cancel and the close box ask whether to leave, and a folder typed with
#   blanks around it is the one used. oldshell: Browse with the engine's own
#   folder dialog, then Cancel leaves setup.
set -euo pipefail
uidriver=$1 probe=$2 setupfolder=$3 spanning=$4 case=$5

ui() { "$LEX_WINE_RUN" "$uidriver" "$@"; }
fail() { echo "FAIL ($case): $*" >&2; ui list >&2 || true; exit 1; }
expect_eq() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }
winpath() { echo "Z:${1//\//\\}"; }
timeout=30000

answer_box() { # TEXT BUTTON
  local text
  text=$(ui --utf8 msgbox --timeout $timeout --print text | tr -d '\r') || fail "no message box '$1'"
  expect_eq "$text" "$1" "message box text"
  ui msgbox-press --timeout $timeout "$2"
}
set_text() { ui select-all "$1"; ui type "$1" "$2"; }
still_open() { ui describe "$dlg" | grep -q ' visible ' || fail "the question closed"; }

exit_question='安装尚未结束. 如果您现在退出,程序将无法完成安装。

您可以在其他时间再次运行安装程序以完成安装任务。

是否确认退出？'

work=$LEX_WINE_STATE/disk-prompt-$case
rm -rf "$work"
mkdir -p "$work/disk1" "$work/empty" "$work/elsewhere"
cp "$setupfolder/SETUP.0" "$setupfolder/SETUP.1" "$work/disk1/"
cp "$setupfolder/SETUP.2" "$work/elsewhere/"

if [ "$case" = oldshell ]; then
  "$LEX_WINE_RUN" reg add 'HKCU\Software\Wine' /v Version /d nt351 /f >/dev/null
  word=路径
else
  word=目录
fi

"$LEX_WINE_RUN" "$probe" "$(winpath "$work/disk1")" "$(winpath "$work/out.dat")" "$(winpath "$work/result.txt")" \
  >/dev/null 2>&1 &
program=$!

dlg=$(ui wait-window --class LexForm --title 安装程序需要另一张磁盘 --timeout $timeout) || fail "no disk question"
expect_eq "$(ui --utf8 text "$(ui find-control --parent "$dlg" --id 101)" | tr -d '\r')" "请插入第 2 张盘并单击确认。

如果这张盘上的文件在 $word 盘上，不在下列显示, 输入正确的路径或单击浏览。" "question text"
edit=$(ui find-control --parent "$dlg" --id 103)
expect_eq "$(ui --utf8 text "$edit")" "$(winpath "$work/disk1")" "folder at first"

# The disk picture lies on the form's ground: its blue ground is not drawn.
shot=$work/question.png
ui screenshot --window "$dlg" "$shot"
read -r width height < <(identify -format '%w %h\n' "$shot")
border=$(((width - 377) / 2))
top=$((height - 169 - border))
picture="48x48+$((border + 8))+$((top + 8))"
count() { convert "$shot" -crop "$picture" +repage -fill black +opaque "$1" -fill white -opaque "$1" \
  -format '%[fx:int(mean*w*h+0.5)]' info:; }
expect_eq "$(count 'rgb(0,0,255)')" 0 "pure blue pixels of the disk picture"
[ "$(count 'rgb(0,0,128)')" -gt 100 ] || fail "the disk picture is not drawn"

case $case in
newshell)
  set_text "$edit" "$(winpath "$work/empty")"
  ui click "$(ui find-control --parent "$dlg" --text 确定)"
  answer_box "文件 \"SETUP.2\" 不在 \"$(winpath "$work/empty")\"上。 请插入正确的盘或盘 目录." IDOK
  still_open
  ui click "$(ui find-control --parent "$dlg" --text 取消)"
  answer_box "$exit_question" IDNO
  still_open
  ui close "$dlg"
  answer_box "$exit_question" IDNO
  still_open
  set_text "$edit" "  $(winpath "$work/elsewhere")  "
  ui click "$(ui find-control --parent "$dlg" --text 确定)"
  code=0; wait "$program" || code=$?
  expect_eq "$code" 0 "exit code after the slice was found"
  expect_eq "$(cat "$work/result.txt")" "$(winpath "$work/elsewhere")\\" "folder of the last slice"
  cmp "$work/out.dat" "$spanning" || fail "the copied file differs from its source"
  ;;
oldshell)
  ui click "$(ui find-control --parent "$dlg" --text '&浏览...')"
  seldir=$(ui wait-window --class LexForm --title 选择路径 --timeout $timeout) || fail "no folder dialog"
  set_text "$(ui find-control --parent "$seldir" --id 102)" "$(winpath "$work/elsewhere")"
  ui click "$(ui find-control --parent "$seldir" --text 确定)"
  ui wait-gone --timeout $timeout "$seldir"
  ui wait-text --timeout $timeout "$edit" "$(winpath "$work/elsewhere")" || fail "folder after Browse"
  ui click "$(ui find-control --parent "$dlg" --text 取消)"
  answer_box "$exit_question" IDYES
  code=0; wait "$program" || code=$?
  expect_eq "$code" 1 "exit code after leaving setup"
  [ ! -e "$work/result.txt" ] || fail "a result after leaving setup"
  ;;
*) fail "no such case" ;;
esac
