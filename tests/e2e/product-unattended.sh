#!/usr/bin/env bash
# The product installer run by a script, with no one at the machine, on one
# emulated Windows version:
#
#   quiet     "/quiet /DIR= /GROUP= /log": no window appears, exit code 0,
#             the log names every installed file; the test program starts
#             from its icon; the quiet uninstall (the entry's
#             QuietUninstallString) shows nothing, ends with 0, logs its
#             steps and leaves nothing but the stub
#   passive   "/passive": the progress window and nothing else; exit code 0
#   refusals  "/quiet /bogus": exit code 1639; then "/quiet" with a folder
#             the wizard's check refuses: exit code 1603, the refusal in the
#             default log; the machine unchanged by both
#
#   cmake/wine-scenario --fresh bash product-unattended.sh CASE VERSION UIDRIVER MACHINESNAP INSTALLER
set -euo pipefail
case_name=$1 version=$2 uidriver=$3 machinesnap=$4 installer=$5
dist=$(dirname "$(realpath "$installer")")
shot() { :; }
fail() {
  echo "FAIL ($case_name $version): $*" >&2
  "$LEX_WINE_RUN" "$uidriver" --utf8 list >&2 || true
  [ ! -f "$log" ] || { echo "the run's log:" >&2; tail -n 40 "$log" >&2; }
  exit 1
}
log=
. "$(dirname "$0")/product-lib.sh"

"$LEX_WINE_RUN" reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >/dev/null
"$LEX_WINE_RUN" --end-processes
"$LEX_WINE_RUN" wineboot -r
snapshot before

case $version in
  nt351) group='Kestrum Lexmeter' new_shell= ;;
  *) group='Kestrum\Lexmeter' new_shell=1 ;;
esac
app_dir='C:\Kestrum\Lexmeter'
log_dir=$WINEPREFIX/drive_c/logs
mkdir -p "$log_dir"
log=$log_dir/安装.log

# run_watched PROGRAM ARG...: runs a program; the exit code is in $code.
# Meanwhile a watcher waits for a visible form of the engine (its handle, if
# one came, in $LEX_WINE_STATE/form; a run takes less than a second, too short
# to be caught by listing), and the visible top-level windows are listed
# again and again into $LEX_WINE_STATE/seen (those there before left out):
# every window that waits for an answer shows there.
run_watched() {
  ui list | sort >"$LEX_WINE_STATE/desktop"
  : >"$LEX_WINE_STATE/seen"
  ui wait-window --class LexForm ${form_title:+--title "$form_title"} --timeout 60000 \
    >"$LEX_WINE_STATE/form" 2>/dev/null &
  local watcher=$!
  sleep 2
  "$LEX_WINE_RUN" "$@" >"$LEX_WINE_STATE/installer.out" 2>&1 &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    ui list | sort | comm -13 "$LEX_WINE_STATE/desktop" - >>"$LEX_WINE_STATE/seen" || true
  done
  code=0
  wait "$pid" || code=$?
  sleep 1
  kill "$watcher" 2>/dev/null || true
}
run_unattended() { run_watched "$(winpath "$installer")" "$@"; }
# Wine's stand-in for Program Manager shows a group it is told of in an
# Explorer window of its own, at a moment of its choosing: not a window of
# the setup programs.
no_window_appeared() {
  grep -v ' ExplorerWClass ' "$LEX_WINE_STATE/seen" >"$LEX_WINE_STATE/seen-ours" || true
  [ ! -s "$LEX_WINE_STATE/seen-ours" ] || fail "windows appeared: $(cat "$LEX_WINE_STATE/seen-ours")"
  [ ! -s "$LEX_WINE_STATE/form" ] || fail "a form of the engine appeared"
}
form_title=

# The machine as before, but for what stays by design (the stub; on nt351
# the emptied group that Wine's stand-in for Program Manager keeps) and the
# logs the test asked for.
expect_machine_as_before() { # SNAPSHOT [STAYS_FILE]
  local stays=${2:-/dev/null}
  grep -av '^file C:\\logs\\\|^folder C:\\logs$' "$LEX_WINE_STATE/$1" | grep -avxF -f "$stays" \
    >"$LEX_WINE_STATE/$1-but-stays" || true
  diff -u "$LEX_WINE_STATE/before" "$LEX_WINE_STATE/$1-but-stays" >"$LEX_WINE_STATE/$1.diff" ||
    fail "the machine differs from before: $(head -c 3000 "$LEX_WINE_STATE/$1.diff")"
}

# The log as UTF-8 lines, each with its time.
check_log_form() {
  [ -s "$1" ] || fail "no log $1"
  head -c 3 "$1" | cmp -s - <(printf '\xEF\xBB\xBF') || fail "the log does not begin with its UTF-8 mark"
  iconv -f UTF-8 -t UTF-8 "$1" >/dev/null || fail "the log is not UTF-8"
  tail -c +4 "$1" | tr -d '\r' | grep -v '^[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] [0-9:.]\{12\} ' >"$LEX_WINE_STATE/untimed" &&
    fail "lines without their time: $(head -n 3 "$LEX_WINE_STATE/untimed")"
  return 0
}
log_has() { grep -qF -- "$1" <(tr -d '\r' <"$log") || fail "the log lacks '$1'"; }

case $case_name in
  quiet)
    started=$(date +%s)
    run_unattended /quiet "/DIR=$app_dir" "/GROUP=$group" /log 'C:\logs\安装.log'
    echo "quiet install: $(($(date +%s) - started)) s"
    expect_eq "$code" 0 "exit code of the quiet installation"
    no_window_appeared
    check_log_form "$log"
    app=$(hostpath "$app_dir")
    windir=$WINEPREFIX/drive_c/windows
    for file in "$app_dir\\lexmeter.exe" "$app_dir\\kestrum.dat" "$app_dir\\Readme.txt" "$app_dir\\License.txt" \
      "$app_dir\\UNINST0.000" 'C:\windows\system32\Lexmeter.dll' 'C:\windows\REMOVE32.EXE'; do
      [ -f "$(hostpath "$file")" ] || fail "not installed: $file"
      log_has "$file"
    done
    log_has "/quiet"
    log_has "目标路径: $app_dir"
    log_has "程序组: $group"
    log_has "结束: 安装成功, 退出代码 0"
    group_dir=$(group_folder "$group")
    check_installed_program "$group_dir/Lexigage.lnk"
    if [ -n "$new_shell" ]; then
      snapshot installed
      snapshot_as_utf8 installed
      command=$(registry_value installed.utf8 "$UNINSTALL_KEY" QuietUninstallString) ||
        fail "no QuietUninstallString in $UNINSTALL_KEY"
      mapfile -t words < <(command_words "${command#1 }")
    else
      # Wine's stand-in for Program Manager refuses the uninstall icon (its
      # command has parameters): the quiet run answered that box with OK and
      # logged it. It keeps the group in an Explorer window of its own.
      log_has 'DDE: Command was not successful -> OK'
      words=('C:\windows\REMOVE32.EXE' /U "$app_dir\\UNINST0.000" "$app_dir\\UNINST1.000" /quiet)
    fi
    log=$log_dir/反安装.log
    run_watched "${words[@]}" /log 'C:\logs\反安装.log'
    expect_eq "$code" 0 "exit code of the quiet uninstall"
    no_window_appeared
    check_log_form "$log"
    log_has "RemoveFile $app_dir\\lexmeter.exe"
    log_has "退出代码: 0"
    snapshot after-uninstall
    stays=$LEX_WINE_STATE/stays
    grep -a '^file C:\\windows\\REMOVE32.EXE ' "$LEX_WINE_STATE/after-uninstall" >"$stays" ||
      fail "no stub in the Windows folder"
    grep -aq " size=$(stat -c %s "$dist/REMOVE32.EXE") " "$stays" || fail "the stub is not the package's"
    if [ -z "$new_shell" ]; then
      printf '%s\n' "folder $(cpath "$(group_folder "$group")")" \
        'key HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced' >>"$stays"
    fi
    expect_machine_as_before after-uninstall "$stays"
    ;;
  passive)
    # The progress window, under the setup's caption, and nothing else.
    form_title=$SETUP_CAPTION
    run_unattended /passive "/DIR=$app_dir" /log 'C:\logs\安装.log'
    expect_eq "$code" 0 "exit code of the passive installation"
    [ -s "$LEX_WINE_STATE/form" ] || fail "the progress window did not appear"
    others=$(grep -v " LexForm .*\"$SETUP_CAPTION\"$" "$LEX_WINE_STATE/seen" || true)
    [ -z "$others" ] || fail "other windows appeared: $others"
    check_log_form "$log"
    log_has "只显示进度 (/passive)"
    log_has "结束: 安装成功, 退出代码 0"
    ;;
  refusals)
    run_unattended /quiet /bogus /log 'C:\logs\安装.log'
    expect_eq "$code" $((1639 & 255)) "exit code of an unknown switch"
    no_window_appeared
    check_log_form "$log"
    log_has '命令行参数 "/bogus" 无效。'
    log_has "结束: 命令行错误, 退出代码 1639"
    # A folder with a character the folder check refuses.
    run_unattended /quiet '/DIR=C:\Kestrum\Lex|meter'
    expect_eq "$code" $((1603 & 255)) "exit code of a refused folder"
    no_window_appeared
    # The default log: the temporary folder, named after the product.
    log=$(find "$WINEPREFIX/drive_c" -name "$PRODUCT_TITLE 安装.log" | head -n 1)
    check_log_form "$log"
    log_has "拒绝: "
    log_has "结束: 安装失败, 退出代码 1603"
    mv "$log" "$log_dir/"
    snapshot after
    expect_machine_as_before after
    ;;
  *) fail "no case $case_name" ;;
esac
echo "ok ($case_name $version)"
