#!/usr/bin/env bash
# Without the "Nokestrum" switch the maker's name brightens from black to red
# on a black screen for about five seconds before the test window opens; the
# switch, and only the switch written exactly so as the first argument,
# skips that.
. "$(dirname "$0")/lib.sh"
readonly SPLASH_NAME=701

now() { date +%s.%N; }
seconds_between() { echo "$2 - $1" | bc; }

check "the fade"
started=$(now)
pid=$(ui start "$program")
# Two pictures of the screen during the fade: one at once, in the same run of
# the driver, and one a moment later; on a slow machine the first may come
# before the name has brightened at all, the second after the fade.
mapfile -t seen < <(ui_script <<SCRIPT | tr -d '\r'
splash = wait-window --pid $pid --title Lexigage --timeout 60000
name = find-control --parent \${splash} --id $SPLASH_NAME
describe \${name}
screenshot "$work/fade1.png"
SCRIPT
)
ui screenshot "$work/fade2.png"
expect_match "maker's name during the fade" "${seen[0]:-}" " visible "
red_on_black() {
  [ "$(convert "$1" -format '%[fx:maxima.g == 0 && maxima.b == 0 && maxima.r > 0]' info:)" = 1 ]
}
expect_true "a red name on black during the fade" eval 'red_on_black "$work/fade1.png" || red_on_black "$work/fade2.png"'
test_window=$(ui wait-window --pid "$pid" --title "$TEST_WINDOW_TITLE" --timeout 60000)
fade=$(seconds_between "$started" "$(now)")
# 49 ticks of 100 ms pass between the splash's start and the test window.
expect_eq "test window after about five seconds (took $fade s)" "$(echo "$fade >= 4.5" | bc)" 1
name=$(ui find-control --hidden --parent "$(ui wait-window --hidden --pid "$pid" --title Lexigage --timeout 60000)" --id $SPLASH_NAME)
expect_match "maker's name once the test window is open" "$(ui describe "$name")" " hidden "
ui click "$(control $QUIT_BUTTON)"

# Whether the splash fades, as its first tick shows: the name stays hidden
# when the fade is skipped.
fades_with() {
  local pid splash
  pid=$(ui start "$program" "$@")
  splash=$(ui wait-window --pid "$pid" --title Lexigage --timeout 60000)
  ui describe "$(ui find-control --hidden --parent "$splash" --id $SPLASH_NAME)"
}

check "which arguments skip the fade"
expect_match "Nokestrum" "$(fades_with Nokestrum)" " hidden "
expect_match "nokestrum" "$(fades_with nokestrum)" " visible "
expect_match "Nokestrum as the second argument" "$(fades_with x Nokestrum)" " visible "

finish
