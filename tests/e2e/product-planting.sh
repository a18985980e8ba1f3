#!/usr/bin/env bash
# A DLL planted where the elevated installer and uninstaller might take it
# for a system DLL: beside the product installer in a downloads folder, and
# in the temporary folder, where a program of the same user may write while
# the installer and the uninstaller run. Wine is told to prefer such a DLL to
# its own (native before built-in), and a probe that loads by bare name shows
# that it would be taken; the product installed and uninstalled from there
# never loads it.
#
# What Wine cannot show: its own user32 imports version.dll (Windows' does
# not), so every program with a window that starts beside a planted
# version.dll takes it while its imports are resolved, before any of its code
# runs; that one load, of the installer in the downloads folder, is Wine's and
# is let pass. Which DLLs the shipped programs import, and that they are
# KnownDLLs, is checked on the files themselves.
#
#   cmake/wine-scenario --fresh bash product-planting.sh UIDRIVER MACHINESNAP INSTALLER PROBE PLANTED_DLL
set -euo pipefail
version=win7 uidriver=$1 machinesnap=$2 installer=$3 probe=$4 planted=$5
shot() { :; }
fail() {
  echo "FAIL (planting): $*" >&2
  "$LEX_WINE_RUN" "$uidriver" --utf8 list >&2 || true
  exit 1
}
. "$(dirname "$0")/product-lib.sh"

"$LEX_WINE_RUN" reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >/dev/null
"$LEX_WINE_RUN" --end-processes
"$LEX_WINE_RUN" wineboot -r

planted_names=(crtdll.dll version.dll)
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;crtdll,version=n,b"
marker=$WINEPREFIX/drive_c/planted-marker.txt
downloads=$WINEPREFIX/drive_c/Downloads
temp=$(hostpath "$("$LEX_WINE_RUN" cmd /c echo %TEMP% | tr -d '\r')")
[ -d "$temp" ] || fail "no temporary folder $temp"
for dir in "$downloads" "$temp"; do
  mkdir -p "$dir"
  for name in "${planted_names[@]}"; do cp "$planted" "$dir/$name"; done
done

cp "$probe" "$downloads/planting-probe.exe"
"$LEX_WINE_RUN" "$(cpath "$downloads/planting-probe.exe")" "${planted_names[@]}" ||
  fail "the probe could not load the planted DLLs"
expect_eq "$(grep -c ' dynamic' "$marker" 2>/dev/null)" "${#planted_names[@]}" \
  "loads in the marker after the probe loaded the planted DLLs"
rm "$marker"

# Fails naming the loads of a planted DLL but Wine's own at the installer's start.
no_planted_load() { # WHEN
  local loads
  [ -e "$marker" ] || return 0
  loads=$(tr -d '\r' <"$marker" | grep -vx '.*\\Downloads\\vessix\.exe loaded .*\\Downloads\\version\.dll static' || true)
  [ -z "$loads" ] || fail "a planted DLL was loaded $1: $loads"
}

cp "$installer" "$downloads/vessix.exe"
installer=$downloads/vessix.exe
install
no_planted_load "during the installation"
snapshot installed
snapshot_as_utf8 installed
uninstall_as_registered installed.utf8
no_planted_load "during the installation or the uninstall"
echo "ok (planting): no planted DLL was loaded"
