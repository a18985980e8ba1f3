// Letting the window messages that are waiting run, so that long work on the
// one thread keeps the windows alive.
#pragma once

// Dispatches every message in the queue. A quit request is put back for
// the message loop, which is the one to end on it.
void ProcessMessages();
