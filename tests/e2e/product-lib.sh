# What the scenarios of the whole product share: the product installer
# walked through as a user walks it, the installed test program, and the
# uninstall through what the installation registered. Sourced inside
# cmake/wine-scenario by a script that has set:
#   uidriver   the UI driver (uidriver.exe of the win64 tree)
#   installer  the product installer (dist/vessix.exe)
#   shot       a function called with a name at every screen a user meets
#              (the tour takes a picture; the tests ignore it)
#   fail       a function that reports a failure and ends the script
# Drive C: of the prefix is "$WINEPREFIX/drive_c".
. "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../lexmeter/tests/e2e/windows.sh"

readonly PRODUCT_TITLE='Lexigage V1.02'
readonly SETUP_CAPTION='Zelkor科技安装程序'
readonly LOADER_QUESTION="现在正要安装 $PRODUCT_TITLE，是否继续?"
# The Add/Remove Programs entry: TitleWithVersion and the first free number.
readonly UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\1.02版_is1'
readonly UNINSTALL_QUESTION="你确实想完全清除 $PRODUCT_TITLE 和它的所有部件吗?"
readonly UNINSTALL_DONE="$PRODUCT_TITLE 成功地从你的计算机中清除."
# Control IDs of the wizard (WizardFormWin.cpp).
readonly DIR_EDIT=111 GROUP_EDIT=121
timeout=60000

ui() { "$LEX_WINE_RUN" "$uidriver" --utf8 "$@"; }
winpath() { echo "Z:$(realpath -m "$1" | tr / '\\')"; }
# The host path of a path on drive C: of the prefix.
hostpath() {
  local path=${1#[Cc]:}
  echo "$WINEPREFIX/drive_c${path//\\//}"
}
# The path inside Wine of a host path on drive C: of the prefix.
cpath() {
  local path=${1#"$WINEPREFIX/drive_c"}
  echo "C:${path//\//\\}"
}
expect_eq() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }

# Runs the UI driver on a script read from standard input.
ui_script() {
  local file
  file=$(mktemp "$LEX_WINE_STATE/product-script.XXXXXX")
  cat >"$file"
  ui script "$(winpath "$file")"
}

# The wizard with the given page caption; its handle in $wiz.
wizard_page() { wiz=$(ui wait-window --class LexForm --title "$1" --timeout $timeout) || fail "no wizard page $1"; }
press() {
  local button
  button=$(ui find-control --parent "$wiz" --class Button --text "$1" --timeout $timeout) || fail "no button $1"
  ui click "$button"
}
control() { ui find-control --parent "$wiz" --id "$1" --timeout $timeout; }
set_text() {
  ui select-all "$1"
  ui type "$1" "$2"
}

# Waits for a message box with TEXT (and CAPTION), calls shot NAME, presses BUTTON.
answer_box() { # NAME TEXT CAPTION BUTTON
  local box
  box=$(ui msgbox --timeout $timeout --print all | tr -d '\r') || fail "no message box '$2'"
  expect_eq "$(sed -n 's/^caption: //p' <<<"$box")" "$3" "caption of the box '$2'"
  expect_eq "$(sed -n '/^text: /,$p' <<<"$box" | sed '1s/^text: //')" "$2" "text of the message box"
  shot "$1"
  ui msgbox-press --timeout $timeout "$4"
}

# install [GROUP]: starts the product installer with the switches of the
# array setup_switches (if set) and walks it to its end: the loader's
# question, every wizard page, the progress window, the finished page.
# GROUP, when given, replaces the program group. Sets app_dir to the folder
# chosen on the folder page.
install() {
  "$LEX_WINE_RUN" "$(winpath "$installer")" "${setup_switches[@]}" >"$LEX_WINE_STATE/installer.out" 2>&1 &
  local pid=$! code=0
  answer_box 01-loader-question "$LOADER_QUESTION" "$SETUP_CAPTION" IDYES
  wizard_page 欢迎
  shot 02-welcome
  press '下一步 >'
  wizard_page 选择目标路径
  app_dir=$(ui text "$(control $DIR_EDIT)" | tr -d '\r')
  shot 03-folder
  press '下一步 >'
  wizard_page 选择程序组
  if [ $# -ge 1 ]; then
    set_text "$(control $GROUP_EDIT)" "$1"
  fi
  shot 04-group
  press '下一步 >'
  wizard_page 准备安装
  shot 05-ready
  press_install
  during_run
  wizard_page 安装结束
  shot 07-finished
  press 完成
  wait "$pid" || code=$?
  expect_eq "$code" 0 "exit code of the installer"
}

# Starts the installation; the tour catches the progress window here.
press_install() { press 安装; }
# What a scenario answers while the run goes on: nothing, on a machine where
# the installation goes through.
during_run() { :; }

# The words the test window shows, one a line.
page_words() { # TEST_WINDOW
  local row
  for row in $(seq 1 10); do
    echo "w = find-control --parent $1 --id $((WORD_LABEL + row))"
    echo "text \${w}"
  done | ui_script | tr -d '\r'
}
# A page is shown once each of its ten rows has its word.
page_shown() { [ "$(grep -c . <<<"$1")" = 10 ] && ! grep -qF "$UNREVEALED_WORD" <<<"$1"; }

# The installed test program, started from the group's icon as a user starts
# it, shows its first page; then it is closed with its own button.
check_installed_program() { # LINK_HOST_PATH
  [ -f "$1" ] || fail "no icon $1"
  "$LEX_WINE_RUN" start /wait "$(cpath "$1")" >"$LEX_WINE_STATE/program.out" 2>&1 &
  local pid=$! test_window words
  test_window=$(ui wait-window --title "$TEST_WINDOW_TITLE" --timeout $timeout) || fail "the test program did not open"
  for _ in $(seq 1 30); do
    words=$(page_words "$test_window")
    page_shown "$words" && break
    sleep 0.5
  done
  page_shown "$words" || fail "the first page does not show ten words: $words"
  shot 08-installed-program
  ui click "$(ui find-control --parent "$test_window" --id $QUIT_BUTTON)"
  wait "$pid" || fail "the test program did not end: $(cat "$LEX_WINE_STATE/program.out")"
}

# snapshot NAME: the machine's state into $LEX_WINE_STATE/NAME. What changes
# by itself between two snapshots: Wine's own bookkeeping of a restart.
snapshot() {
  "$LEX_WINE_RUN" "$machinesnap" "$(winpath "$LEX_WINE_STATE/$1")" \
    --exclude 'HKCU\Software\Wine\Temporary System Parameters' || fail "no snapshot $1"
}

# registry_value SNAPSHOT KEY NAME: "TYPE DATA" of a value in a snapshot,
# a text value as UTF-8 without its terminating zero, a number in decimal.
registry_value() {
  local line type hex
  line=$(grep -aF "value $2 [$3] type=" "$LEX_WINE_STATE/$1" | head -n 1)
  [ -n "$line" ] || return 1
  type=$(sed -E 's/.* type=([0-9]+) data=.*/\1/' <<<"$line")
  hex=$(sed -E 's/.* data=([0-9a-f]*)$/\1/' <<<"$line")
  case $type in
    1 | 2) echo "$type $(xxd -r -p <<<"$hex" | tr -d '\0' | iconv -f GBK -t UTF-8)" ;;
    4) echo "$type $((16#${hex:6:2}${hex:4:2}${hex:2:2}${hex:0:2}))" ;;
    *) echo "$type $hex" ;;
  esac
}

# Snapshots are taken by the GBK-speaking machinesnap: keys as UTF-8 for grep.
snapshot_as_utf8() { iconv -c -f GBK -t UTF-8 "$LEX_WINE_STATE/$1" >"$LEX_WINE_STATE/$1.utf8"; }

# The words of a command line: blank-separated, double quotes grouping.
command_words() {
  local rest=$1
  while [[ $rest =~ ^[[:space:]]*(\"([^\"]*)\"|([^[:space:]\"]+))(.*)$ ]]; do
    echo "${BASH_REMATCH[2]}${BASH_REMATCH[3]}"
    rest=${BASH_REMATCH[4]}
  done
}

setup_switches=()

# uninstall PROGRAM [ARGS...]: runs the uninstall command (the registered
# one, or the uninstall icon's), answers the uninstaller's question and its
# report as a user does, and waits for the end.
uninstall() {
  "$LEX_WINE_RUN" "$@" >"$LEX_WINE_STATE/uninstall.out" 2>&1 &
  local pid=$!
  answer_box 09-uninstall-question "$UNINSTALL_QUESTION" "$PRODUCT_TITLE 反安装" IDYES
  answer_box 10-uninstall-done "$UNINSTALL_DONE" "$PRODUCT_TITLE 反安装" IDOK
  wait "$pid" || fail "the uninstall ended with an error: $(cat "$LEX_WINE_STATE/uninstall.out")"
}

# Uninstalls through the command registered for Add/Remove Programs, as the
# system runs it; read from the snapshot SNAPSHOT (snapshot_as_utf8).
uninstall_as_registered() {
  local command words
  command=$(registry_value "$1" "$UNINSTALL_KEY" UninstallString) || fail "no UninstallString in $UNINSTALL_KEY"
  mapfile -t words < <(command_words "${command#1 }")
  uninstall "${words[@]}"
}

# The host folder of the program group GROUP (Kestrum\Lexmeter).
group_folder() {
  find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/${1//\\//}" -type d | head -n 1
}
