// The end of setup: what was marked for deletion after installing, the
// private temporary folder, and the restart when it was chosen.
#pragma once

void CleanUpAfterSetup();

// Leaves folders the user browsed, which could not be removed while they
// are the engine's current directory.
void LeaveCurrentDirectory();
