#!/usr/bin/env bash
# End to end, on one emulated Windows version: a test installation makes and
# logs its changes, the registered command REMOVE32.EXE /U removes them, and
# a machine-state snapshot taken before the installation and after the
# uninstallation is the same. Twice: once uninstalling while a replacement
# still waits for the restart (the restart must then bring nothing back), and
# once after the restart has put the new file in place.
#
#   cmake/wine-scenario --fresh bash uninstall-e2e.sh VERSION UIDRIVER MACHINESNAP INSTALLER REMOVE32 UNINST
set -euo pipefail
version=$1 uidriver=$2 snap=$3 installer=$4 stub=$5 uninst=$6
state=$LEX_WINE_STATE/uninstall-e2e-$version
mkdir -p "$state"
windir=$WINEPREFIX/drive_c/windows

run() { "$LEX_WINE_RUN" "$@"; }
ui() { "$LEX_WINE_RUN" "$uidriver" "$@"; }
winpath() {
  local path
  path=$(realpath "$1")
  echo "Z:${path//\//\\}"
}
fail() {
  echo "FAIL ($version): $*" >&2
  exit 1
}
restart() {
  run --end-processes
  run wineboot -r
}
# What changes by itself between two snapshots: Wine's own bookkeeping of a
# restart.
snapshot() {
  local name=$1
  shift
  run "$snap" "$(winpath "$state/$name")" --exclude 'HKCU\Software\Wine\Temporary System Parameters' "$@"
}
same_snapshots() {
  diff -u "$state/$1" "$state/$2" > "$state/$1-$2.diff" ||
    fail "the machine differs between $1 and $2: $(head -c 3000 "$state/$1-$2.diff")"
}

install() {
  run "$installer" "$(winpath "$uninst")" "$(winpath "$state/command.txt")" || fail "the installation failed"
  mapfile -t words < <(tr -d '\r' < "$state/command.txt")
  [ -f "$windir/lexe2e.ini" ] || fail "no INI entry written"
}
busy_dll() { cat "$WINEPREFIX/drive_c/Program Files/Lexigage E2E/busy.dll" 2>/dev/null || true; }

# Answers the confirmation, the shared-file question and the outcome box,
# and waits for the stub to end.
uninstall() {
  cat > "$state/uninstall.script" <<SCRIPT
pid = start C:\\windows\\REMOVE32.EXE /U "${words[0]}" "${words[1]}"
msgbox-press --timeout 60000 IDYES
msgbox-press --timeout 60000 IDYES
msgbox --timeout 60000 --print text
msgbox-press --timeout 60000 IDOK
wait-exit --timeout 60000 \${pid}
SCRIPT
  ui --utf8 script "$(winpath "$state/uninstall.script")" > "$state/uninstall.out" ||
    fail "the uninstall did not go as a user sees it: $(cat "$state/uninstall.out")"
  grep -q "成功地从你的计算机中清除" "$state/uninstall.out" || fail "no success report: $(cat "$state/uninstall.out")"
}

run reg add 'HKCU\Software\Wine' /v Version /d "$version" /f > /dev/null
restart
# Setup installs the stub into the Windows folder and leaves it there.
cp "$stub" "$windir/REMOVE32.EXE"
printf '[Other]\r\nk=v\r\n' > "$windir/lexe2e.ini"
snapshot before

install
uninstall
restart
[ -z "$(busy_dll)" ] || fail "the restart brought busy.dll back"
snapshot after-uninstall
same_snapshots before after-uninstall

# The 95 family keeps the WININIT.INI a restart has carried out as
# WININIT.BAK: the restart's doing, not the installation's.
snapshot before-second --exclude 'C:\windows\wininit.bak'
install
restart
[ "$(busy_dll)" = "new bytes" ] || fail "after the restart busy.dll holds '$(busy_dll)', not the new bytes"
uninstall
snapshot after-restart-and-uninstall --exclude 'C:\windows\wininit.bak'
same_snapshots before-second after-restart-and-uninstall
echo "ok ($version): the machine is as before, twice"
