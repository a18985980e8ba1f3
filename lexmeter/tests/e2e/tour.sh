#!/usr/bin/env bash
# A short tour of the test program's windows, as pictures of the screen:
#   tour.sh DIST_DIR OUT_DIR
# DIST_DIR is a win64 dist folder (build/win64/dist); the UI driver is taken
# from the same build tree. Writes into OUT_DIR: the splash, the first page,
# an answered page with the chart, a milestone prompt, the leaderboard and
# the information window.
set -euo pipefail

if [ "${LEX_WINE_SCENARIO:-}" != 1 ]; then
  self=$(realpath "$0")
  dist=$(realpath "$1")
  mkdir -p "$2"
  out=$(realpath "$2")
  build=$(dirname "$dist")
  cd "$build"
  exec "$(dirname "$self")/../../../cmake/wine-scenario" bash "$self" "$build/bin/uidriver.exe" "$dist" "$out"
fi

out=$3
. "$(dirname "$0")/lib.sh"
set +e

shot() {
  echo "tour: $1"
  ui screenshot "$out/$1.png"
}

# A leaderboard worth looking at.
printf '%s\r\n%s\r\n' "$(gbk 张三)" 8765 "$(gbk 李四)" 7200 "$(gbk 王五)" 6100 "Wang Fang" 4300 >"$work/phb.txt"

pid=$(ui start "$program")
ui wait-window --pid "$pid" --title Lexigage --timeout 60000 >/dev/null
sleep 3
shot 01-splash

test_window=$(ui wait-window --pid "$pid" --title "$TEST_WINDOW_TITLE" --timeout 60000)
wait_first_page
shot 02-first-page

patterns=(KKKKKKKNNN KKKKKNNNNN KKKKKKKKNN KNKNKNKNKN)
for page in 1 2 3 4; do
  answer_page "${patterns[page - 1]}"
done
answer_lines KKKKKKNKNN | ui_script
sleep 1.5
shot 03-answered-page

echo "click $(control $NEXT_BUTTON)" | ui_script
ui wait-window --title 提示您 --timeout 20000 >/dev/null
shot 04-milestone
ui click "$(ui find-control --parent "$(ui wait-window --title 提示您)" --id $PROMPT_OK)"

ui click "$(control $LEADERBOARD_BUTTON)"
ui wait-window --title 最新排行榜 --timeout 20000 >/dev/null
shot 05-leaderboard
close_window 最新排行榜

ui click "$(control $HELP_BUTTON)"
ui wait-window --title 信息 --timeout 20000 >/dev/null
shot 06-information
close_window 信息

ui click "$(control $QUIT_BUTTON)"
echo "tour: pictures in $out"
