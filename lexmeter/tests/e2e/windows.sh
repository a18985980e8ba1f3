# The test program's windows as its scenarios find them, shared with the
# scenarios of the whole product (tests/e2e/); sourced, not run.

# Control IDs of the windows (TestFormIds.h, HiForm.h, PhbForm.h, AddtopForm.h).
readonly WORD_LABEL=100 ANSWER_BUTTON=200 NEXT_BUTTON=250 NUMBER_LABEL=120
readonly HELP_BUTTON=221 LEADERBOARD_BUTTON=222 RESTART_BUTTON=223 QUIT_BUTTON=224
readonly PROMPT_LINE1=301 PROMPT_LINE2=303 PROMPT_OK=311
readonly BOARD_LABEL=500
readonly ADD_ESTIMATE=601 ADD_NAME=602 ADD_OK=603 ADD_CANCEL=604
readonly INFO_PAGES=400
readonly TEST_WINDOW_TITLE='(Tarnvik系列产品之)Lexigage----主观测试版本1.02'
# What a word row shows until the page reveals its word (TestForm.cpp).
readonly UNREVEALED_WORD='Kestrum Tec. Inc.'
