// Self-registration of a library that the setup data marks for it.
#pragma once

#include <string>

// Calls the library's DllRegisterServer, asking Abort/Retry/Ignore when it
// fails: Retry calls it again, Ignore goes on, Abort raises the silent abort.
void RegisterServer(const std::string& file);
