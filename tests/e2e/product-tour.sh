#!/usr/bin/env bash
# A tour of the whole life of the product, as pictures of the screen:
#   product-tour.sh BUILD_TREE OUT_DIR [LOCALE]
# BUILD_TREE is the win64 tree (build/win64). In a fresh prefix its product
# installer dist/vessix.exe installs Lexigage, the installed test program is
# started from its icon, and the product is uninstalled through its
# Add/Remove Programs entry. Writes into OUT_DIR: the loader's question,
# every wizard page, the progress window, the finished page, the installed
# program's first page, the uninstaller's question and its report. With
# LOCALE (C.UTF-8: the code page of an English Windows), the same steps under
# that locale, as product-code-pages.sh walks and checks them.
set -euo pipefail

if [ "${LEX_WINE_SCENARIO:-}" != 1 ]; then
  self=$(realpath "$0")
  build=$(realpath "$1")
  mkdir -p "$2"
  out=$(realpath "$2")
  cd "$build"
  if [ $# -ge 3 ]; then
    rm -f "$out"/*.png
    exec "$(dirname "$self")/../../cmake/wine-scenario" --fresh bash "$(dirname "$self")/product-code-pages.sh" "$3" \
      "$build/bin/uidriver.exe" "$build/bin/machinesnap.exe" "$build/dist/vessix.exe" "$out"
  fi
  exec "$(dirname "$self")/../../cmake/wine-scenario" --fresh bash "$self" "$build" "$out"
fi

build=$1 out=$2
uidriver=$build/bin/uidriver.exe
machinesnap=$build/bin/machinesnap.exe
installer=$build/dist/vessix.exe
fail() {
  echo "tour: $*" >&2
  exit 1
}
. "$(dirname "$0")/product-lib.sh"

shot() {
  echo "tour: $1"
  ui screenshot "$(winpath "$out/$1.png")" || fail "no picture $1"
}

# The run may be over within a second: the press, the wait for the progress
# window and its picture are one driver script, without a Wine start between.
press_install() {
  local button
  button=$(ui find-control --parent "$wiz" --class Button --text 安装 --timeout $timeout) || fail "no button 安装"
  echo "tour: 06-progress"
  ui_script <<SCRIPT >/dev/null || echo "tour: the installation was over before the progress window's picture"
click $button
progress = wait-window --class LexForm --title $SETUP_CAPTION --timeout 20000
screenshot '$(winpath "$out/06-progress.png")'
SCRIPT
}

rm -f "$out"/*.png
install
check_installed_program "$(group_folder 'Kestrum\Lexmeter')/Lexigage.lnk"
snapshot installed
snapshot_as_utf8 installed
uninstall_as_registered installed.utf8
echo "tour: pictures in $out"
