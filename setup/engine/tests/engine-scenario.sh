#!/usr/bin/env bash
# Scenarios of the setup engine under Wine, driven as a user would drive it:
#   wine-scenario --fresh bash engine-scenario.sh UIDRIVER INSTALLERS CASE [WINDOWS_VERSION]
# INSTALLERS holds the test installers (NAME.exe, loader and engine) and
# setup folders (NAME/SETUP.0 beside setup.exe) that the build makes from the
# descriptions beside this script. Every case ends by checking that setup
# left no temporary folder behind.
set -euo pipefail
uidriver=$1 installers=$2 case=$3 version=${4:-}

ui() { "$LEX_WINE_RUN" "$uidriver" "$@"; }
fail() {
  echo "FAIL ($case${version:+ on $version}): $*" >&2
  program_state >&2
  ui list >&2 || true
  exit 1
}
# Whether the program under test still runs, or how it ended, and when it
# was started: a page that never came may be a program that never started.
program_state() {
  [ -n "${program:-}" ] || return 0
  local code=0
  if kill -0 "$program" 2>/dev/null; then
    echo "the program still runs, started $(($(date +%s) - started_at)) s ago"
  else
    wait "$program" || code=$?
    echo "the program ended with exit code $code, started $(($(date +%s) - started_at)) s ago"
  fi
}
expect_eq() { [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"; }
winpath() { echo "Z:${1//\//\\}"; }
timeout=30000

if [ -n "$version" ]; then
  "$LEX_WINE_RUN" reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >/dev/null
fi

# Private temporary folders of the engine (is-XXXXX.tmp) anywhere in the prefix.
temp_folders() { find "$WINEPREFIX/drive_c" -maxdepth 6 -type d -name 'is-?????.tmp' 2>/dev/null | sort; }
before_temp=$(temp_folders)
check_no_temp_left() {
  expect_eq "$(temp_folders)" "$before_temp" "temporary folders after setup"
}

# The wizard with the given caption, and the current window handle in $wiz.
wizard_page() { wiz=$(ui wait-window --class LexForm --title "$1" --timeout $timeout) || fail "no page $1"; }
button() { ui find-control --parent "$wiz" --class Button --text "$1" --timeout $timeout; }
press() { ui click "$(button "$1")"; }
control() { local id=$1; shift; ui find-control --parent "$wiz" --id "$id" --timeout $timeout "$@"; }

# Answers the one message box of the engine: checks its text, presses BUTTON.
answer_box() { # TEXT BUTTON [CAPTION]
  local text caption
  text=$(ui --utf8 msgbox --timeout $timeout --print text | tr -d '\r') || fail "no message box '$1'"
  expect_eq "$text" "$1" "message box text"
  if [ $# -ge 3 ]; then
    caption=$(ui --utf8 msgbox --timeout $timeout --print caption)
    expect_eq "$caption" "$3" "message box caption"
  fi
  ui msgbox-press --timeout $timeout "$2"
}

# Programs run in the background of this script, which then learns their
# exit code from the runner.
start() { # PROGRAM [ARGS...]
  "$LEX_WINE_RUN" "$@" >/dev/null 2>&1 &
  program=$!
  started_at=$(date +%s)
}
start_loader() { local name=$1; shift; start "$(winpath "$installers/$name.exe")" "$@"; }
start_beside() { local name=$1; shift; start "$(winpath "$installers/$name/setup.exe")" "$@"; }
# Waits for the end; the exit code is in $code.
wait_end() { code=0; wait "$program" || code=$?; }

exit_question='安装尚未结束. 如果您现在退出,程序将无法完成安装。

您可以在其他时间再次运行安装程序以完成安装任务。

是否确认退出？'

# "/quiet" with the last slice file missing: nobody is asked for it, the
# run fails and takes back the file it had put in place, and the log says
# which file was missing.
case_quiet_slice_missing() {
  local work=$LEX_WINE_STATE/slice-missing windir=$WINEPREFIX/drive_c/windows
  mkdir -p "$work"
  cp "$installers/extract/SETUP.0" "$installers/extract/SETUP.1" "$installers/alone/setup.exe" "$work/"
  start "$(winpath "$work/setup.exe")" /quiet /log "$(winpath "$work/run.log")"
  wait_end
  expect_eq "$code" $((1603 & 255)) "exit code"
  [ ! -e "$windir/License.txt" ] && [ ! -e "$windir/spanning.dat" ] || fail "the run left files behind"
  grep -qF "找不到文件 $(winpath "$work")\SETUP.2" "$work/run.log" || fail "the log does not name the missing slice"
  grep -qF "撤消安装所做的更改" "$work/run.log" || fail "the log shows no rollback"
  check_no_temp_left
}

# "/quiet" while another program holds the file in the way open: the file
# is replaced at the next restart, and the run ends with 3010 (success, the
# restart needed not made).
case_quiet_held() {
  local app=$WINEPREFIX/drive_c/Kestrum/Held marks
  marks=$(mktemp -d "$LEX_WINE_STATE/held.XXXXXX")
  local log=$marks/run.log
  mkdir -p "$app"
  printf 'old bytes\r\n' >"$app/busy.txt"
  touch -d 2000-01-01 "$app/busy.txt"
  "$LEX_WINE_RUN" "$(dirname "$uidriver")/hold_file.exe" 'C:\Kestrum\Held\busy.txt' "$(winpath "$marks/held")" \
    "$(winpath "$marks/stop")" >"$marks/holder.out" 2>&1 &
  local holder=$!
  for _ in $(seq 1 600); do
    [ -e "$marks/held" ] && break
    sleep 0.1
  done
  [ -e "$marks/held" ] || fail "busy.txt is not held: $(cat "$marks/holder.out")"
  start_beside held /quiet '/DIR=C:\Kestrum\Held' /log "$(winpath "$log")"
  wait_end
  expect_eq "$code" $((3010 & 255)) "exit code: the restart is needed"
  expect_eq "$(cat "$app/busy.txt")" $'old bytes\r' "busy.txt while held"
  grep -qF "结束: 安装成功, 退出代码 3010" "$log" || fail "the log does not end with 3010"
  touch "$marks/stop"
  wait "$holder" || fail "the holder failed"
  "$LEX_WINE_RUN" --end-processes
  "$LEX_WINE_RUN" wineboot -r >/dev/null
  grep -q 'old bytes' "$app/busy.txt" && fail "the restart did not bring the new bytes"
  [ -s "$app/busy.txt" ] || fail "no busy.txt after the restart"
  check_no_temp_left
}

# Damaged setup data ends setup with 1392 (the installer is damaged),
# shown with the wizard, logged without it. Without /log the log's lines
# wait for the product's name: where the data never names it, the log is
# named after setup; a version refusal, after the product it names.
#   damage:   signature (its fourth byte) or data (near its end)
#   switches: quiet, quiet+log or wizard
case_quiet_startup_faults() {
  local work=$LEX_WINE_STATE/startup-faults row damage switches name want log box
  for row in \
    'signature|quiet|gate|Zelkor科技安装程序 安装.log|安装文件被破坏了，或者该程序的版本不兼容，请改正错误，或者获取一个新的拷贝。' \
    'data|quiet+log|gate|-|安装文件被破坏了，请获得一个新的程序拷贝。' \
    'data|wizard|gate|-|安装文件被破坏了，请获得一个新的程序拷贝。' \
    'none|quiet|gate|词汇测试 V9.2 安装.log|该程序需要Windows NT版本 4. 或者更新的版本。'; do
    IFS='|' read -r damage switches name log box <<<"$row"
    rm -rf "$work"
    mkdir -p "$work"
    cp "$installers/$name/SETUP.0" "$installers/alone/setup.exe" "$work/"
    local size want=1392
    size=$(stat -c %s "$work/SETUP.0")
    case $damage in
      signature) flip_byte "$work/SETUP.0" 3 ;;
      data) flip_byte "$work/SETUP.0" $((size - 3)) ;;
      none)
        want=1603
        "$LEX_WINE_RUN" reg add 'HKCU\Software\Wine' /v Version /d nt351 /f >/dev/null ;;
    esac
    find "$WINEPREFIX/drive_c" -name '* 安装.log' -delete
    case $switches in
      quiet) start "$(winpath "$work/setup.exe")" /quiet ;;
      quiet+log)
        log=$work/run.log
        start "$(winpath "$work/setup.exe")" /quiet /log "$(winpath "$log")" ;;
      wizard)
        start "$(winpath "$work/setup.exe")"
        answer_box "$box" IDOK ;;
    esac
    wait_end
    expect_eq "$code" $((want & 255)) "exit code ($row)"
    if [ "$switches" != wizard ]; then
      if [ "$switches" = quiet ]; then
        local found
        found=$(find "$WINEPREFIX/drive_c" -name "$log")
        [ -n "$found" ] || fail "no log named $log ($row): $(find "$WINEPREFIX/drive_c" -name '*.log')"
        log=$found
      fi
      grep -qF "命令行: " "$log" || fail "the log has no command line ($row): $(cat "$log")"
      grep -qF "$box -> OK" "$log" || fail "the log does not hold the error ($row): $(cat "$log")"
      grep -qF "退出代码 $want" "$log" || fail "the log does not end with $want ($row): $(cat "$log")"
    fi
    check_no_temp_left
  done
}

# Flips one bit of the byte at OFFSET of FILE.
flip_byte() { # FILE OFFSET
  local byte
  byte=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
  printf '%b' "\\0$(printf '%03o' $((byte ^ 1)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

case_full_walk() {
  start_loader wizard
  wizard_page 欢迎
  local background
  background=$(ui wait-window --class LexForm --title '安装程序 - *' --timeout $timeout) || fail "no background window"
  expect_eq "$(ui --utf8 text "$background")" "安装程序 - 词汇测试 V9.2" "background caption"
  press '下一步 >'
  wizard_page 版权申明
  button 否 >/dev/null
  press 是
  wizard_page '信 息'
  press '下一步 >'
  wizard_page 选择目标路径
  expect_eq "$(ui --utf8 text "$(control 111)")" 'C:\Kestrum\Wizard' "folder edit"
  press '下一步 >'
  wizard_page 选择程序组
  expect_eq "$(ui --utf8 text "$(control 121)")" 'Kestrum Wizard' "group edit"
  # The groups of the Start menu, or of Program Manager before Windows 4.
  [ -n "$(ui items "$(control 122)")" ] || fail "no groups listed"
  ui click "$(control 123)"
  ui describe "$(control 121 --hidden)" | grep -q ' disabled ' || fail "group edit still enabled without icons"
  ui click "$(control 123)"
  ui describe "$(control 121)" | grep -q ' enabled ' || fail "group edit disabled with icons"
  press '下一步 >'
  wizard_page 准备安装
  press 安装
  if [ "$version" = nt351 ]; then
    # Before Windows 4 the uninstall icon goes through Program Manager. Wine's
    # makes an item only when the whole command line names a file, so it
    # refuses the stub with its parameters: the run shows the refusal and
    # goes on, as it does for any icon that fails.
    text=$(ui --utf8 msgbox --timeout $timeout --print text) || fail "no refusal of the uninstall icon"
    [[ $text == DDE* ]] || fail "icon refusal: got '$text'"
    ui msgbox-press --timeout $timeout IDOK
  fi
  wizard_page '信 息'
  ui wait-text --timeout $timeout "$(control 171)" "安装已经完成。*" || fail "info-after text"
  press '下一步 >'
  wizard_page 安装结束
  press 完成
  wait_end
  expect_eq "$code" 0 "exit code of a finished setup"
  check_no_temp_left
}

case_back_and_cancel() {
  start_beside wizard
  wizard_page 欢迎
  press '下一步 >'
  wizard_page 版权申明
  press '< 返回'
  wizard_page 欢迎
  press 取消
  answer_box "$exit_question" IDNO 退出安装
  wizard_page 欢迎
  press '下一步 >'
  wizard_page 版权申明
  press 否
  answer_box "$exit_question" IDYES 退出安装
  wait_end
  expect_eq "$code" $((1602 & 255)) "exit code of a cancelled setup"
  check_no_temp_left
}

case_only_ready_page() {
  start_beside ready
  wizard_page 欢迎
  press '下一步 >'
  wizard_page 准备安装
  press '< 返回'
  wizard_page 欢迎
  press '下一步 >'
  wizard_page 准备安装
  press 安装
  wizard_page 安装结束
  # The close box on the finished page ends setup at once.
  ui close "$wiz"
  wait_end
  expect_eq "$code" 0 "exit code after closing the finished page"
  check_no_temp_left
}

case_switches() {
  start_beside wizard '/dir=C:\Apps\词汇' '/GROUP=One' '/GROUP=Two\Three'
  wizard_page 欢迎
  press '下一步 >'; wizard_page 版权申明
  press 是; wizard_page '信 息'
  press '下一步 >'; wizard_page 选择目标路径
  expect_eq "$(ui --utf8 text "$(control 111)")" 'C:\Apps\词汇' "folder edit from /DIR="
  press '下一步 >'; wizard_page 选择程序组
  expect_eq "$(ui --utf8 text "$(control 121)")" 'Two\Three' "group edit from the last /GROUP="
  ui close "$wiz"
  answer_box "$exit_question" IDYES
  wait_end
  check_no_temp_left
}

case_folder_checks() {
  start_beside wizard
  wizard_page 欢迎
  press '下一步 >'; wizard_page 版权申明
  press 是; wizard_page '信 息'
  press '下一步 >'; wizard_page 选择目标路径
  local edit
  edit=$(control 111)
  for row in \
    'C:\|您必须输入一个完整的路径信息，例如：
C:\Kestrum\QRN' \
    'Kestrum|您必须输入一个完整的路径信息，例如：
C:\Kestrum\QRN' \
    '\\server\share\x|安装程序不能安装到一个UNC 路径。如果您要安装到网络上，您必须映射一个驱动器。' \
    'C:\a*b|路径名称不能包括如下字符： 

/ : * ? " < > |' \
    'Q:\Kestrum|您选择的路径不存在，请重新选择路径。'; do
    local folder=${row%%|*} text=${row#*|}
    set_text "$edit" "$folder"
    press '下一步 >'
    answer_box "$text" IDOK
    wizard_page 选择目标路径
  done
  # Walking the folder list by double-click and by Enter: the edit box
  # follows with the default folder below the chosen one.
  local dirs
  dirs=$(control 112)
  ui choose "$dirs" windows
  ui key "$dirs" RETURN
  ui wait-text --timeout $timeout "$edit" 'C:\windows\Kestrum\Wizard' || fail "folder after Enter"
  ui double-click --item 'C:\' "$dirs"
  ui wait-text --timeout $timeout "$edit" 'C:\Kestrum\Wizard' || fail "folder after a double-click on the root"
  ui choose "$(control 113)" 'z:*'
  # The drive's current directory, in the case the system gives it.
  local moved=
  for _ in $(seq 1 30); do
    case $(ui --utf8 text "$edit") in
      [zZ]:\\*Kestrum\\Wizard) moved=1; break ;;
    esac
    sleep 0.5
  done
  [ -n "$moved" ] || fail "folder after choosing drive Z:: $(ui --utf8 text "$edit")"
  # An existing folder asks; No stays on the page, Yes goes on.
  set_text "$edit" 'C:\windows\'
  press '下一步 >'
  answer_box '路径 C:\windows 已经存在。

您一定要安装在该路径上?' IDNO 路径已经存在
  wizard_page 选择目标路径
  expect_eq "$(ui --utf8 text "$edit")" 'C:\windows' "folder without its backslash"
  press '下一步 >'
  answer_box '路径 C:\windows 已经存在。

您一定要安装在该路径上?' IDYES
  wizard_page 选择程序组
  ui close "$wiz"
  answer_box "$exit_question" IDYES
  wait_end
  check_no_temp_left
}

# Replaces the text of an edit box: select all, then type over it.
set_text() {
  ui select-all "$1"
  ui type "$1" "$2"
}

case_gate() { # the gate installer: NT before 4.0 and the 95 family are refused
  start_beside gate
  case $version in
    nt351) answer_box '该程序需要Windows NT版本 4. 或者更新的版本。' IDOK ;;
    win95 | win98) answer_box '该程序必须运行在Windows NT上' IDOK ;;
    win31) answer_box '该程序不能运行在Win32s上' IDOK ;;
    *) wizard_page 欢迎; ui close "$wiz"; answer_box "$exit_question" IDYES ;;
  esac
  wait_end
  check_no_temp_left
}

case_setup0_missing() {
  start "$(winpath "$installers/alone/setup.exe")"
  answer_box '安装路径中的文件 SETUP.0 丢失。 请改正错误，或者获取一个新的拷贝。' IDOK
  wait_end
  expect_eq "$code" $((1603 & 255)) "exit code"
}

# Waits until the window is shown or hidden: visible|hidden.
wait_shown() { # HWND STATE
  for _ in $(seq 1 30); do
    ui describe "$1" | grep -q " $2 " && return 0
    sleep 0.5
  done
  fail "window $1 never became $2"
}

# A colour channel (r, g or b, 0..255) of a pixel of a screenshot.
channel() { # PNG X Y CHANNEL
  convert "$1" -format "%[fx:int(255*p{$2,$3}.$4+0.5)]" info:
}
# A statistic (maxima.r, minima.b ...) of a region WxH+X+Y, 0..255.
region() { # PNG GEOMETRY STATISTIC
  convert "$1" -crop "$2" +repage -format "%[fx:int(255*$3+0.5)]" info:
}
expect_between() { # VALUE LOW HIGH WHAT
  [ "$1" -ge "$2" ] && [ "$1" -le "$3" ] || fail "$4: $1 is not within $2..$3"
}

case_background() {
  start_beside wizard
  wizard_page 欢迎
  local bg shot=$LEX_WINE_STATE/background.png
  bg=$(ui wait-window --class LexForm --title '安装程序 - *' --timeout $timeout)
  ui screenshot "$shot"
  # The gradient: the header's blue at the top, darker band by band.
  expect_eq "$(channel "$shot" 1000 26 r)$(channel "$shot" 1000 26 g)" 00 "red and green at the top"
  expect_between "$(channel "$shot" 1000 26 b)" 247 255 "blue at the top"
  expect_between "$(channel "$shot" 1000 400 b)" 110 150 "blue in the middle"
  expect_between "$(channel "$shot" 1000 740 b)" 0 16 "blue at the bottom"
  # The title in white over its black shadow, at the top left.
  expect_eq "$(region "$shot" 300x50+0+20 maxima.r)" 255 "white of the title"
  expect_between "$(region "$shot" 300x50+0+20 minima.b)" 0 16 "black of the title's shadow"
  expect_eq "$(region "$shot" 300x50+700+20 maxima.r)" 0 "no title at the right"
  # The system menu's own item opens the About box.
  ui syscommand "$bg" 9999
  answer_box 'Zelkor科技安装程序

http://www.zelkor.com.cn' IDOK 关于安装程序
  # Minimised, the wizard goes with the background; restored, it is back.
  ui minimize "$bg"
  wait_shown "$wiz" hidden
  ui restore "$bg"
  wait_shown "$wiz" visible
  # A key on the background brings the wizard back to the front.
  ui key "$bg" A
  wizard_page 欢迎
  press 取消
  answer_box "$exit_question" IDYES
  wait_end
  expect_eq "$code" $((1602 & 255)) "exit code"
  check_no_temp_left
}

to_finished_page() { # NAME
  start_beside "$1"
  wizard_page 欢迎
  press '下一步 >'
  wizard_page 准备安装
  press 安装
}

case_run_entries() {
  to_finished_page run
  local text
  text=$(ui --utf8 msgbox --timeout $timeout --print text | tr -d '\r')
  case $text in
    '无法执行如下文件：'$'\n''C:\windows\missing-program.exe /x'$'\n\n''错误 #2: '*) ;;
    *) fail "run failure box: $text" ;;
  esac
  ui msgbox-press --timeout $timeout IDOK
  # The next entry runs: a program setup does not wait for...
  ui wait-window --class Notepad --timeout $timeout >/dev/null || fail "the no-wait program did not start"
  # ...and one it waits for, after which the finished page comes.
  wizard_page 安装结束
  press 完成
  wait_end
  expect_eq "$code" 0 "exit code"
  check_no_temp_left
}

# A run entry whose file cannot even be named (before Windows 4 there is no
# desktop folder for {userdesktop}): the error is shown and setup ends,
# instead of waiting for ever with no window left to close.
case_run_entry_fails() {
  to_finished_page runfails
  answer_box 'Internal error C100' IDOK
  local waited=0
  while kill -0 "$program" 2>/dev/null; do
    [ $waited -lt 30 ] || fail "setup did not end after the failed run entry"
    sleep 1
    waited=$((waited + 1))
  done
  wait_end
  expect_eq "$code" $((1603 & 255)) "exit code"
  check_no_temp_left
}

case_readme() {
  to_finished_page readme
  wizard_page 安装结束
  local check
  check=$(control 141)
  expect_eq "$(ui checked "$check")" 1 "readme check box"
  [ -s "$WINEPREFIX/drive_c/Kestrum/Readme/Readme.txt" ] || fail "the readme was not installed"
  press 完成
  # The prefix has no program for .txt files (no HKCR\.txt): the installed
  # readme cannot be opened.
  answer_box '在尝试打开ReadMe文档时失败' IDOK
  wait_end
  expect_eq "$code" 0 "exit code"
  check_no_temp_left
}

case_restart() { # the answer to the restart question: yes or no
  local answer=$version shot=$LEX_WINE_STATE/plain.png
  version=
  start notepad
  ui wait-window --class Notepad --timeout $timeout >/dev/null
  local notepad=$program
  to_finished_page restart
  wizard_page 安装结束
  ui screenshot "$shot"
  # A plain background: the header's green from top to bottom.
  expect_eq "$(channel "$shot" 1000 26 g)$(channel "$shot" 1000 740 g)" 128128 "plain green background"
  ui wait-text --timeout $timeout "$(control 140)" \
    '要完成 词汇测试 V9.2的安装, 安装程序必须重新启动 您的计算机，您是否现在重新启动计算机？' ||
    fail "restart question"
  expect_eq "$(ui checked "$(control 142)")" 1 "yes radio"
  if [ "$answer" = no ]; then
    ui click "$(control 143)"
    press 完成
    wait_end
    expect_eq "$code" $((3010 & 255)) "exit code: a restart is needed"
    ui wait-window --class Notepad --timeout 2000 >/dev/null || fail "no restart, but notepad ended"
  else
    press 完成
    # The restart ends every other program.
    wait "$notepad" || true
    wait_end
  fi
  check_no_temp_left
}

# The folder list walked into the engine's own temporary folder: it must
# still be removed at the end.
case_browse_into_temp() {
  start_beside wizard
  wizard_page 欢迎
  press '下一步 >'; wizard_page 版权申明
  press 是; wizard_page '信 息'
  press '下一步 >'; wizard_page 选择目标路径
  local temp dirs part
  temp=$(comm -13 <(echo "$before_temp") <(temp_folders) | head -n 1)
  [ -n "$temp" ] || fail "no temporary folder of the engine"
  dirs=$(control 112)
  for part in $(realpath --relative-to="$WINEPREFIX/drive_c" "$temp" | tr '/' ' '); do
    ui double-click --item "$part" "$dirs"
    ui wait-text --timeout $timeout "$(control 111)" "*\\$part\\Kestrum\\Wizard" || fail "list did not enter $part"
  done
  press 取消
  answer_box "$exit_question" IDYES
  wait_end
  check_no_temp_left
}

to_group_page() { # NAME
  start_beside "$1"
  wizard_page 欢迎
  press '下一步 >'; wizard_page 版权申明
  press 是; wizard_page '信 息'
  press '下一步 >'; wizard_page 选择目标路径
  press '下一步 >'; wizard_page 选择程序组
}

case_group_checks() { # on nt351 a backslash is refused; later it makes a subfolder
  to_group_page wizard
  local edit bad_chars
  edit=$(control 121)
  bad_chars='组名不能包括如下字符：

/ : * ? " < > | ,'
  [ "$version" = nt351 ] && bad_chars='组名不能包括如下字符：

\ / : * ? " < > | ,'
  for row in '  |您需要输入一个程序组名' 'a,b|'"$bad_chars" '..|组名不能包括 "." 或者 ".." 这样的组名部分。'; do
    set_text "$edit" "${row%%|*}"
    press '下一步 >'
    answer_box "${row#*|}" IDOK
    wizard_page 选择程序组
  done
  set_text "$edit" '\\Kestrum\\\Sub\'
  press '下一步 >'
  if [ "$version" = nt351 ]; then
    answer_box "$bad_chars" IDOK
    wizard_page 选择程序组
  else
    wizard_page 准备安装
    press '< 返回'
    wizard_page 选择程序组
  fi
  expect_eq "$(ui --utf8 text "$edit")" 'Kestrum\Sub' "group name normalised"
  ui close "$wiz"
  answer_box "$exit_question" IDYES
  wait_end
  check_no_temp_left
}

# Drives of every kind: links in the prefix's dosdevices and their types in
# the registry, taken up once the prefix's processes have ended.
case_drives() {
  local media=$LEX_WINE_STATE/media
  mkdir -p "$media/floppy" "$media/cd" "$media/net"
  echo 'FLOPPYLABEL' >"$media/floppy/.windows-label"
  echo 'CDLABEL' >"$media/cd/.windows-label"
  ln -sfn "$media/floppy" "$WINEPREFIX/dosdevices/a:"
  ln -sfn "$media/cd" "$WINEPREFIX/dosdevices/d:"
  ln -sfn "$media/net" "$WINEPREFIX/dosdevices/n:"
  ln -sfn "$media/missing" "$WINEPREFIX/dosdevices/r:"
  for row in a:floppy d:cdrom n:network; do
    "$LEX_WINE_RUN" reg add 'HKLM\Software\Wine\Drives' /v "${row%%:*}:" /d "${row#*:}" /f >/dev/null
  done
  "$LEX_WINE_RUN" --end-processes
  start_beside wizard
  wizard_page 欢迎
  press '下一步 >'; wizard_page 版权申明
  press 是; wizard_page '信 息'
  press '下一步 >'; wizard_page 选择目标路径
  local drives items
  drives=$(control 113)
  items=$(ui --utf8 items "$drives")
  # A floppy shows no label: its medium is never read.
  grep -qx 'a:' <<<"$items" || fail "floppy row in: $items"
  grep -qx 'c: *' <<<"$items" || fail "hard disk row in: $items"
  grep -qx 'd: cdlabel' <<<"$items" || fail "CD row with its label in lower case in: $items"
  grep -qx 'n: *' <<<"$items" || fail "network row in: $items"
  # A drive that is not ready: the error is reported and nothing stays chosen.
  ui choose "$drives" 'r:*'
  ui --utf8 msgbox --timeout $timeout --print caption | grep -qx 'Zelkor科技安装程序' || fail "no error box for drive r:"
  ui msgbox-press --timeout $timeout IDOK
  expect_eq "$(ui selected "$drives")" -1 "selection after a drive that is not ready"
  ui close "$wiz"
  answer_box "$exit_question" IDYES
  wait_end
  check_no_temp_left
}

# The private temporary folder cannot be made: an error with its path, and
# nothing is left behind.
case_temp_unwritable() {
  # Wine takes TMP and TEMP from the user's environment in the registry.
  local name
  for name in TMP TEMP; do
    "$LEX_WINE_RUN" reg add 'HKCU\Environment' /v $name /d 'Z:\proc' /f >/dev/null
  done
  start "$(winpath "$installers/wizard/setup.exe")"
  local text
  text=$(ui --utf8 msgbox --timeout $timeout --print text | tr -d '\r')
  case $text in
    '安装程序无法创建目录： "Z:\proc\is-'?????'.tmp"') ;;
    *) fail "error box: $text" ;;
  esac
  ui msgbox-press --timeout $timeout IDOK
  wait_end
  expect_eq "$code" $((1603 & 255)) "exit code"
  check_no_temp_left
}

"case_$case"
