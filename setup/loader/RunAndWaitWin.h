// Starting the setup engine and waiting for it to end.
#pragma once

#include <cstdint>
#include <string>

// Starts `program` with `parameters` and returns its exit code when it has
// ended. While it runs, messages sent to this thread are dispatched, so that
// a broadcast from the program or the system never waits on us. Raises the
// cannot-start error when the program does not start.
uint32_t RunAndWait(const std::string& program, const std::string& parameters);
