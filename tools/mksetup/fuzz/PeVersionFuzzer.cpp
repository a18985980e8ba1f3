// The PE readers on any bytes: they read build inputs, and must answer "no
// version" or "no program" for anything they cannot follow, never read
// outside them.

#include "PeVersion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> file(data, data + size);
    ReadPeFileVersion(file);
    IsWindowsProgram(file);
    return 0;
}
