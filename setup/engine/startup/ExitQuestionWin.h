// The question whether to leave setup before it has finished.
#pragma once

// True when the user answers Yes.
bool ConfirmExitSetup();
