#!/usr/bin/env bash
# The product end to end on one emulated Windows version, as a user meets
# it: the product installer walked through its wizard, the installed test
# program started from its icon, the Add/Remove Programs entry read while
# installed, the uninstall started the way the system starts it, and the
# machine compared with its state before the installation.
#
# On win7 the folder is C:\Kestrum\Lexmeter, in a C:\ that every user may
# change (as on today's Windows, where Authenticated Users may add folders
# there): the installation closes its folder to them, the test program keeps
# its leaderboard in the application data that every user shares, and an
# uninstall log that others may change, or an uninstaller reached through a
# link, is refused with nothing changed.
#
#   cmake/wine-scenario --fresh bash product-e2e.sh VERSION UIDRIVER MACHINESNAP INSTALLER
set -euo pipefail
version=$1 uidriver=$2 machinesnap=$3 installer=$4
dist=$(dirname "$(realpath "$installer")")
shot() { :; }
fail() {
  echo "FAIL ($version): $*" >&2
  "$LEX_WINE_RUN" "$uidriver" --utf8 list >&2 || true
  "$LEX_WINE_RUN" "$uidriver" --utf8 msgbox --timeout 1000 >&2 || true
  exit 1
}
. "$(dirname "$0")/product-lib.sh"

"$LEX_WINE_RUN" reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >/dev/null
"$LEX_WINE_RUN" --end-processes
"$LEX_WINE_RUN" wineboot -r
if [ "$version" = win7 ]; then
  # Wine keeps of an access list the file's mode: Everyone's rights are the
  # bits for others, and an entry for Users shows nowhere.
  chmod o+w "$WINEPREFIX/drive_c"
  setup_switches=('/DIR=C:\Kestrum\Lexmeter')
fi
snapshot before

# Program Manager takes no backslash in a group name, which the product's
# default group has: there the wizard proposes its parts joined by a blank,
# and the user takes that.
case $version in
  nt351) group='Kestrum Lexmeter' new_shell= ;;
  *) group='Kestrum\Lexmeter' new_shell=1 ;;
esac
if [ -n "$new_shell" ]; then
  install
else
  # Wine's stand-in for Program Manager refuses an item whose command line
  # has parameters, which Windows' own takes: so it refuses the uninstall
  # icon (REMOVE32.EXE /U ...), and the run shows that error and goes on.
  during_run() { answer_box - 'DDE: Command was not successful' "$SETUP_CAPTION" IDOK; }
  install
fi

# Every file where the package puts it, and the program group's icons.
app=$(hostpath "$app_dir")
windir=$WINEPREFIX/drive_c/windows
for file in "$app/lexmeter.exe" "$app/kestrum.dat" "$app/Readme.txt" "$app/License.txt" "$app/UNINST0.000" \
  "$app/UNINST1.000" "$windir/system32/Lexmeter.dll" "$windir/REMOVE32.EXE"; do
  [ -f "$file" ] || fail "not installed: $file"
done
icons=(Lexigage Readme 版权声明)
group_dir=$(group_folder "$group")
[ -n "$group_dir" ] || fail "no program group $group"
expect_eq "$(cd "$group_dir" && ls | sort)" "$(printf '%s.lnk\n' "${icons[@]}" | sort)" "icons of the group"

others_bits() { echo $((8#$(stat -c %a "$1") & 7)); }
data_dir=$WINEPREFIX/drive_c/ProgramData/Kestrum/Lexmeter
if [ "$version" = win7 ]; then
  expect_eq "$app_dir" 'C:\Kestrum\Lexmeter' "the folder of /DIR="
  # The first folder made in the open C:\ has the rights of Program Files,
  # of which Wine keeps no entry for others; the folder inside takes them.
  expect_eq "$(others_bits "$WINEPREFIX/drive_c/Kestrum")" 0 "others' rights on C:\Kestrum"
  (($(others_bits "$app") & 2)) && fail "others may change $app_dir"
  [ -d "$data_dir" ] || fail "no leaderboard folder in the shared application data"
  # An older leaderboard beside the program is taken over when the program
  # starts: the shared folder then holds it.
  printf '%s\r\n%s\r\n' "$(iconv -f UTF-8 -t GBK <<<张三)" 9000 >"$app/phb.txt"
fi
check_installed_program "$group_dir/Lexigage.lnk"
if [ "$version" = win7 ]; then
  cmp -s "$app/phb.txt" "$data_dir/phb.txt" || fail "the leaderboard was not taken over into $data_dir"
fi
snapshot installed
snapshot_as_utf8 installed

if [ "$version" = win7 ]; then
  # A log that others may change: the uninstaller uses nothing of it.
  chmod o+w "$app/UNINST1.000"
  refused_code=0
  "$LEX_WINE_RUN" 'C:\windows\REMOVE32.EXE' /U "$app_dir\UNINST0.000" "$app_dir\UNINST1.000" \
    >"$LEX_WINE_STATE/refused.out" 2>&1 &
  refused_pid=$!
  answer_box - "文件 \"$app_dir\\UNINST1.000\" 不安全: 不是管理员的用户也可以修改它或它所在的文件夹, 或者它的路径经过链接. 不能反安装." \
    反安装 IDOK
  wait "$refused_pid" || refused_code=$?
  # 1603 (ERROR_INSTALL_FAILURE), of which a shell sees the low byte.
  expect_eq "$refused_code" $((1603 & 255)) "exit code of a refused uninstall"
  # Reached through a link (Wine shows a host's symbolic link as a reparse
  # point), the uninstaller program is refused by the stub, which would run
  # it.
  ln -s "$WINEPREFIX/drive_c/Kestrum" "$WINEPREFIX/drive_c/KestrumLink"
  linked='C:\KestrumLink\Lexmeter'
  refused_code=0
  "$LEX_WINE_RUN" 'C:\windows\REMOVE32.EXE' /U "$linked\UNINST0.000" "$linked\UNINST1.000" \
    >"$LEX_WINE_STATE/linked.out" 2>&1 &
  refused_pid=$!
  box=$(ui msgbox --timeout $timeout --print all | tr -d '\r') || fail "no box for the linked uninstaller"
  expect_eq "$(sed -n '/^text: /,$p' <<<"$box" | sed '1s/^text: //')" \
    "文件 \"$linked\\UNINST0.000\" 不安全: 不是管理员的用户也可以修改它或它所在的文件夹, 或者它的路径经过链接. 不能反安装." \
    "the stub's box for an uninstaller reached through a link"
  ui msgbox-press --timeout $timeout IDOK
  wait "$refused_pid" || refused_code=$?
  expect_eq "$refused_code" $((1603 & 255)) "exit code of a stub that refuses"
  rm "$WINEPREFIX/drive_c/KestrumLink"
  snapshot refused
  diff -u "$LEX_WINE_STATE/installed" "$LEX_WINE_STATE/refused" >"$LEX_WINE_STATE/refused.diff" ||
    fail "the refused uninstall changed the machine: $(head -c 3000 "$LEX_WINE_STATE/refused.diff")"
  chmod o-w "$app/UNINST1.000"
fi

if [ -n "$new_shell" ]; then
  value() { registry_value installed.utf8 "$UNINSTALL_KEY" "$1" || fail "no value $1 in $UNINSTALL_KEY"; }
  command="\"C:\\windows\\REMOVE32.EXE\" /U \"$app_dir\\UNINST0.000\" \"$app_dir\\UNINST1.000\""
  expect_eq "$(value DisplayName)" "1 1.02版" "DisplayName"
  expect_eq "$(value UninstallString)" "1 $command" "UninstallString"
  expect_eq "$(value QuietUninstallString)" "1 $command /quiet" "QuietUninstallString"
  expect_eq "$(value InstallLocation)" "1 $app_dir" "InstallLocation"
  expect_eq "$(value DisplayIcon)" "1 $app_dir\\lexmeter.exe" "DisplayIcon"
  expect_eq "$(value DisplayVersion)" "1 1.02" "DisplayVersion"
  expect_eq "$(value Publisher)" "1 Zelkor科技" "Publisher"
  expect_eq "$(value NoModify)" "4 1" "NoModify"
  expect_eq "$(value NoRepair)" "4 1" "NoRepair"
  # The package's files as installed, in KB rounded up.
  installed_bytes=$(cat "$windir/REMOVE32.EXE" "$app/UNINST0.000" "$app/lexmeter.exe" "$windir/system32/Lexmeter.dll" \
    "$app/kestrum.dat" "$app/Readme.txt" "$app/License.txt" | wc -c)
  expect_eq "$(value EstimatedSize)" "4 $(((installed_bytes + 1023) / 1024))" "EstimatedSize"
  uninstall_as_registered installed.utf8
else
  # No Add/Remove Programs before Windows 4: the uninstall icon's command,
  # which the icon would carry had Wine taken it.
  ! grep -aqF "key $UNINSTALL_KEY" "$LEX_WINE_STATE/installed.utf8" || fail "an uninstall entry on $version"
  uninstall 'C:\windows\REMOVE32.EXE' /U "$app_dir\UNINST0.000" "$app_dir\UNINST1.000"
fi

# The machine is as before, but for what stays by design: the uninstaller
# stub in the Windows folder, which every installation's uninstall command
# names and other installations may still need.
snapshot after-uninstall
stays=$LEX_WINE_STATE/stays
grep -a '^file C:\\windows\\REMOVE32.EXE ' "$LEX_WINE_STATE/installed" >"$stays" || fail "no stub in the Windows folder"
grep -aq " size=$(stat -c %s "$dist/REMOVE32.EXE") " "$stays" || fail "the stub is not the package's: $(cat "$stays")"
grep -aqxF -f "$stays" "$LEX_WINE_STATE/before" && fail "the stub was there before the installation"
grep -aqxF -f "$stays" "$LEX_WINE_STATE/after-uninstall" || fail "the stub did not stay as installed"
if [ -z "$new_shell" ]; then
  # Wine's stand-in for Program Manager shows a group in an Explorer window,
  # which keeps its view settings in the registry, and does not describe a
  # group when asked, so that the uninstall leaves the emptied group.
  printf '%s\n' "folder $(cpath "$group_dir")" 'key HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced' \
    >>"$stays"
fi
grep -avxF -f "$stays" "$LEX_WINE_STATE/after-uninstall" >"$LEX_WINE_STATE/after-uninstall-but-stays"
diff -u "$LEX_WINE_STATE/before" "$LEX_WINE_STATE/after-uninstall-but-stays" >"$LEX_WINE_STATE/product.diff" ||
  fail "the machine differs from before the installation: $(head -c 3000 "$LEX_WINE_STATE/product.diff")"
echo "ok ($version): installed, used and removed without a trace"
