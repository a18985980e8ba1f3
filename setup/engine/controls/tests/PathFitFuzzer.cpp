// Shortening any path to any width ends, and never grows the text beyond
// what the cuts allow.
#include "PathFit.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int width = data[0];
    const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string shown = FitPathToWidth(
        path, [](const std::string& text) { return static_cast<int>(text.size()); }, width);
    if (shown.size() > path.size() + 4 && static_cast<int>(shown.size()) > width)
        __builtin_trap();
    return 0;
}
