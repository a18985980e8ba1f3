#!/usr/bin/env bash
# "退　出" closes the test window, and with it the splash and the program.
. "$(dirname "$0")/lib.sh"

check "the program ends with exit code 0"
exit_code=$(ui_script <<SCRIPT | tr -d '\r'
pid = start "$(winepath -w "$program")" Nokestrum
test = wait-window --pid \${pid} --title "$TEST_WINDOW_TITLE" --timeout 60000
splash = wait-window --pid \${pid} --title Lexigage
quit = find-control --parent \${test} --id $QUIT_BUTTON
click \${quit}
wait-gone \${splash}
wait-exit \${pid}
SCRIPT
)
expect_eq "exit code" "$exit_code" 0

finish
