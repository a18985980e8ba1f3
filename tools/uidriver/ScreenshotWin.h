// Pictures of the screen, for looking at what a scenario saw.
#pragma once

#include <windows.h>

#include <string>

namespace uidriver {

// Saves the whole screen, or only the part window covers, as a PNG file
// (a host path such as /tmp/x.png is accepted).
void SaveScreenshot(const std::string& path, HWND window = nullptr);

} // namespace uidriver
