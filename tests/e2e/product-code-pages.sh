#!/usr/bin/env bash
# The product on win7 under the code page of another Windows (the locale
# LOCALE: C.UTF-8 gives 1252, zh_TW.UTF-8 950, hi_IN.UTF-8 65001): the
# loader's question, every wizard page, the progress window, the finished
# page, the installed program's caption and the uninstaller's boxes read
# right when read back as the windows hold them (UTF-16); the icons and the
# Add/Remove Programs entry carry their own names; a folder with a
# character that code page 936 cannot hold is refused and installs nothing;
# the uninstall leaves no trace. With --chinese-folders, the installer is
# started from a folder with Chinese in its name, with such a temporary
# folder (TMP), and installs into such a folder given on its command line;
# the uninstall through REMOVE32.EXE removes it without a trace.
#
# The driver's arguments reach it in the system's code page, where Chinese
# does not survive: windows are found by ASCII patterns and control ids, and
# their texts compared as wide text.
#
#   cmake/wine-scenario --fresh bash product-code-pages.sh [--chinese-folders] LOCALE UIDRIVER MACHINESNAP INSTALLER [SHOTS_DIR]
#
# With SHOTS_DIR, a picture of the screen at every step goes there (the
# screenshot tour of scripts/run).
set -euo pipefail
chinese_folders=
if [ "$1" = --chinese-folders ]; then
  chinese_folders=1
  shift
fi
locale=$1 uidriver=$2 machinesnap=$3 installer=$4 shots=${5:-}
shot() {
  [ -z "$shots" ] || ui screenshot "$(winpath "$shots/$1.png")" || fail "no picture $1"
}
fail() {
  echo "FAIL ($locale): $*" >&2
  "$LEX_WINE_RUN" "$uidriver" --utf8 list >&2 || true
  # What any message box says, as wide text.
  local box
  for box in $("$LEX_WINE_RUN" "$uidriver" list | awk '$2 == "#32770" { print $1 }'); do
    "$LEX_WINE_RUN" "$uidriver" --utf8 wide-text \
      "$("$LEX_WINE_RUN" "$uidriver" find-control --parent "$box" --id 65535)" >&2 || true
  done
  exit 1
}
. "$(dirname "$0")/product-lib.sh"

readonly WIZARD_BACK=180 WIZARD_NEXT=181 WIZARD_CANCEL=182
readonly SELECT_FOLDER_LABEL=110 ICONS_LABEL=120 READY_LABEL=130 FINISHED_LABEL=140

"$LEX_WINE_RUN" reg add 'HKCU\Software\Wine' /v Version /d win7 /f >/dev/null
# The installer's own folder and the temporary folder, which the system
# hands over as they are (through the registry: Wine does not take TMP from
# the host), and the folder to install into, on the installer's command line.
installer_path=$(winpath "$installer")
proposed_dir='C:\Program Files\Kestrum\Lexmeter'
installer_switches=()
if [ -n "$chinese_folders" ]; then
  mkdir -p "$WINEPREFIX/drive_c/下载 文件" "$WINEPREFIX/drive_c/临时 文件"
  cp "$installer" "$WINEPREFIX/drive_c/下载 文件/vessix.exe"
  installer_path='C:\下载 文件\vessix.exe'
  "$LEX_WINE_RUN" reg add 'HKCU\Environment' /v TMP /d 'C:\临时 文件' /f >/dev/null
  proposed_dir='C:\词汇 软件\Lexmeter'
  installer_switches=("/DIR=$proposed_dir")
fi
"$LEX_WINE_RUN" --end-processes
export LANG=$locale
snapshot before

# The wide texts of windows, one a line.
wide_texts() {
  local window
  for window in "$@"; do
    echo "wide-text $window"
  done | ui_script | tr -d '\r'
}
expect_texts() { # WHAT EXPECTED HWND...
  local what=$1 expected=$2
  shift 2
  expect_eq "$(wide_texts "$@")" "$expected" "$what"
}
# The wide text of a window matches a pattern of the shell (* for the name).
expect_like() { # WHAT PATTERN HWND
  local text
  text=$(wide_texts "$3")
  # shellcheck disable=SC2053
  [[ $text == $2 ]] || fail "$1: got '$text', expected '$2'"
}

# The message box that comes next: its caption (unless -, the system's own
# caption, which follows the locale) and text, as wide text, checked; then,
# after the picture NAME, BUTTON pressed.
answer_wide_box() { # NAME TEXT CAPTION BUTTON
  local box picture=
  [ -z "$shots" ] || picture="screenshot '$(winpath "$shots/$1.png")'"
  shift
  box=$(ui_script <<SCRIPT | tr -d '\r'
window = msgbox --timeout $timeout --print window
text = find-control --parent \${window} --id 65535
wide-text \${window}
wide-text \${text}
$picture
msgbox-press --window \${window} $3
SCRIPT
  ) || fail "no message box '$1'"
  [ "$2" = - ] || expect_eq "${box%%$'\n'*}" "$2" "the caption of the message box '$1'"
  expect_eq "${box#*$'\n'}" "$1" "the message box '$1'"
}

# The visible wizard window whose wide caption is TEXT; its handle in $wiz.
wizard_captioned() {
  local window
  for _ in $(seq 1 60); do
    for window in $(ui list | awk '$2 == "LexForm" && $4 == "visible" { print $1 }'); do
      if [ "$(wide_texts "$window")" = "$1" ]; then
        wiz=$window
        return 0
      fi
    done
    sleep 0.5
  done
  fail "no wizard page $1"
}
next() { ui click "$(control $WIZARD_NEXT)"; }

"$LEX_WINE_RUN" "$installer_path" "${installer_switches[@]}" >"$LEX_WINE_STATE/installer.out" 2>&1 &
pid=$!
answer_wide_box 01-loader-question "$LOADER_QUESTION" "$SETUP_CAPTION" IDYES

background=$(ui wait-window --class LexForm --title '* - Lexigage V1.02' --timeout $timeout) || fail "no background"
expect_texts "the background's caption" "安装程序 - $PRODUCT_TITLE" "$background"

wizard_captioned 欢迎
shot 02-welcome
expect_texts "the welcome page's buttons" $'下一步 >\n取消' "$(control $WIZARD_NEXT)" "$(control $WIZARD_CANCEL)"
next

wizard_captioned 选择目标路径
shot 03-folder
expect_like "the folder page" '选择 目录 您想要安装 Lexigage* 到：' "$(control $SELECT_FOLDER_LABEL)"
expect_texts "the back button" '< 返回' "$(control $WIZARD_BACK)"
dir_edit=$(control $DIR_EDIT)
app_dir=$(wide_texts "$dir_edit")
expect_eq "$app_dir" "$proposed_dir" "the proposed folder"
# A folder that code page 936 cannot hold, and that is not there to have a
# short name, is refused; the page stays. Typed where the driver's code page
# holds the character (not 950) and the proposed folder (not Chinese).
foreign='C:\España'
if [ "$locale" != zh_TW.UTF-8 ] && [ -z "$chinese_folders" ]; then
  set_text "$dir_edit" "$foreign"
  expect_texts "the typed folder" "$foreign" "$dir_edit"
  next
  answer_wide_box 03-folder-refused $'路径名称中有安装程序不能使用的字符。\n\n请选择只含中文、英文字母和数字的路径。' - IDOK
  expect_texts "the folder page after the refusal" "选择目标路径" "$wiz"
  [ -e "$WINEPREFIX/drive_c/España" ] && fail "the refused folder was made"
  set_text "$dir_edit" "$app_dir"
fi
next

wizard_captioned 选择程序组
shot 04-group
expect_texts "the group page" $'安装程序将添加程序的图标到以下 Start Menu 程序组。\nKestrum\\Lexmeter' \
  "$(control $ICONS_LABEL)" "$(control $GROUP_EDIT)"
next

wizard_captioned 准备安装
shot 05-ready
expect_like "the ready page" '安装程序准备开始安装 Lexigage* 到您的计算机上*' "$(control $READY_LABEL)"
expect_texts "the install button" 安装 "$(control $WIZARD_NEXT)"
# The progress window within one driver script, as the run may be over soon.
install_button=$(control $WIZARD_NEXT)
picture=
[ -z "$shots" ] || picture="screenshot '$(winpath "$shots/06-progress.png")'"
progress=$(ui_script <<SCRIPT | tr -d '\r'
click $install_button
progress = wait-window --class LexForm --title 'Zelkor*' --timeout 20000
wide-text \${progress}
$picture
SCRIPT
) || fail "no progress window"
expect_eq "$progress" "$SETUP_CAPTION" "the progress window's caption"

wizard_captioned 安装结束
shot 07-finished
expect_like "the finished page" '安装程序已经将 Lexigage* 安装到您的计算机上。*' "$(control $FINISHED_LABEL)"
expect_texts "the finished page's button" 完成 "$(control $WIZARD_NEXT)"
ui click "$(control $WIZARD_NEXT)"
code=0
wait "$pid" || code=$?
expect_eq "$code" 0 "exit code of the installer"
[ -f "$(hostpath "$app_dir")/UNINST0.000" ] || fail "nothing installed under the name $app_dir"

# The group's three icons under their own names, and the Add/Remove
# Programs entry's key and name, as the registry file keeps them once the
# prefix's processes are over (Wine writes a character outside ASCII as \x
# and its UTF-16 code).
group_dir=$(group_folder 'Kestrum\Lexmeter')
[ -n "$group_dir" ] || fail "no program group"
expect_eq "$(cd "$group_dir" && ls | grep -c '[.]lnk$')" 3 "icons of the group"
expect_eq "$(cd "$group_dir" && ls | sort)" "$(printf '%s.lnk\n' Lexigage Readme 版权声明 | sort)" "the icons' names"
"$LEX_WINE_RUN" --end-processes
grep -qF '[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\1.02\x7248_is1]' "$WINEPREFIX/system.reg" ||
  fail "no uninstall entry under its own name: $(grep -a 'CurrentVersion\\\\Uninstall\\\\' "$WINEPREFIX/system.reg")"
grep -qF '"DisplayName"="1.02\x7248"' "$WINEPREFIX/system.reg" || fail "no uninstall entry with its own display name"

# The installed program, from its icon (from its own file in a Chinese
# folder: Wine's start does not open that link there): its caption.
program=("$(cpath "$group_dir/Lexigage.lnk")")
[ -z "$chinese_folders" ] || program=("$app_dir\lexmeter.exe")
"$LEX_WINE_RUN" start /wait "${program[@]}" >"$LEX_WINE_STATE/program.out" 2>&1 &
program_pid=$!
test_window=$(ui wait-window --title '(Tarnvik*)Lexigage----*1.02' --timeout $timeout) || fail "the test program did not open"
expect_texts "the test program's caption" "$TEST_WINDOW_TITLE" "$test_window"
shot 08-installed-program
ui click "$(ui find-control --parent "$test_window" --id $QUIT_BUTTON)"
wait "$program_pid" || fail "the test program did not end"

# The uninstall through the registered command.
app=$(hostpath "$app_dir")
"$LEX_WINE_RUN" 'C:\windows\REMOVE32.EXE' /U "$app_dir\UNINST0.000" "$app_dir\UNINST1.000" \
  >"$LEX_WINE_STATE/uninstall.out" 2>&1 &
pid=$!
answer_wide_box 09-uninstall-question "$UNINSTALL_QUESTION" "$PRODUCT_TITLE 反安装" IDYES
answer_wide_box 10-uninstall-done "$UNINSTALL_DONE" "$PRODUCT_TITLE 反安装" IDOK
wait "$pid" || fail "the uninstall ended with an error: $(cat "$LEX_WINE_STATE/uninstall.out")"
[ -e "$app" ] && fail "the program's folder stayed: $app"

snapshot after-uninstall
grep -avF 'file C:\windows\REMOVE32.EXE ' "$LEX_WINE_STATE/after-uninstall" >"$LEX_WINE_STATE/after-but-stub"
diff -u "$LEX_WINE_STATE/before" "$LEX_WINE_STATE/after-but-stub" >"$LEX_WINE_STATE/product.diff" ||
  fail "the machine differs from before the installation: $(head -c 3000 "$LEX_WINE_STATE/product.diff")"
echo "ok ($locale${chinese_folders:+, Chinese folders}): every window read right, installed and removed without a trace"
