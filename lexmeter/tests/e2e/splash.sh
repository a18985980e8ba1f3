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
pid=$(ui start "$program")
splash=$(ui wait-window --pid "$pid" --title Lexigage --timeout 60000)
splash_seen=$(now)
name=$(ui find-control --parent "$splash" --id $SPLASH_NAME)
expect_match "maker's name during the fade" "$(ui describe "$name")" " visible "
ui screenshot "$work/fade.png"
test_window=$(ui wait-window --pid "$pid" --title "$TEST_WINDOW_TITLE" --timeout 60000)
fade=$(seconds_between "$splash_seen" "$(now)")
# The fade takes 49 ticks of 100 ms; the splash was seen at most about a
# second after it appeared.
expect_eq "test window after about five seconds (took $fade s)" "$(echo "$fade >= 3.5" | bc)" 1
expect_eq "red on black during the fade" \
  "$(convert "$work/fade.png" -format '%[fx:maxima.g == 0 && maxima.b == 0 && maxima.r > 0]' info:)" 1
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
